#pragma once

#include "platform/MessageText.h"
#include "platform/Messages.h"

#include <QPointer>
#include <QWidget>

namespace kestrin {

// Messages shown in real message boxes, captioned with the application title.
// A box is owned by the window the user works in: the modal dialog on top,
// else the active window, else the main window. It is never without an owner
// while the main window exists, so a window manager keeps it above that
// window, also when the main window stays on top of all others.
// Messages of the plain core given as an id and arguments are shown in the
// user's language.
class QtMessages : public Messages, public TranslatingMessages {
public:
    void showMessage(const std::string& text) override;
    void showMessage(const MessageText& message) override;
    MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void errorReport(const std::string& text) override;
    void errorReport(const MessageText& message) override;

    // The owner of a box shown while no window of the program is active, as
    // between a dialog closing and the window manager activating its owner.
    void setMainWindow(QWidget* window) { mainWindow = window; }

    // The window a box shown now would belong to.
    QWidget* owner() const;

private:
    MsgAnswer runBox(const std::string& text, MsgIcon icon, MsgButtons buttons);

    QPointer<QWidget> mainWindow;
};

} // namespace kestrin
