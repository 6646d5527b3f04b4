#pragma once

#include "platform/Messages.h"

class QWidget;

namespace kestrin {

// Messages shown in real message boxes, captioned with the application title.
class QtMessages : public Messages {
public:
    void showMessage(const std::string& text) override;
    MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void errorReport(const std::string& text) override;
};

} // namespace kestrin
