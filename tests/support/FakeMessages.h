#pragma once

#include "platform/Messages.h"

#include <deque>
#include <string>
#include <vector>

namespace kestrin::test {

// Records every message in order and answers dialogs from a script
// (Yes / Ok when the script is empty).
class FakeMessages : public Messages {
public:
    enum class Kind { Simple, Dialog, ErrorReport };
    struct Entry {
        Kind kind;
        std::string text;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
    };

    void showMessage(const std::string& text) override;
    MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void errorReport(const std::string& text) override;

    void answerNext(MsgAnswer answer) { script.push_back(answer); }
    // The texts of every entry, in order, whatever their kind.
    std::vector<std::string> texts() const;
    void clear() { log.clear(); }

    std::vector<Entry> log;
    std::deque<MsgAnswer> script;
};

} // namespace kestrin::test
