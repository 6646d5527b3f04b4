#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrin {

enum class MsgIcon { None, Information, Warning, Error, Question };
// The buttons of a message dialog; Enter chooses the first one named
// (YesNoDefaultNo: No, for a question whose Yes cannot be taken back lightly).
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoDefaultNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Everything the program tells the user goes through this interface; no code
// below the windows opens a dialog itself. Texts are UTF-8.
class Messages {
public:
    virtual ~Messages() = default;

    // The simple message: the text, one OK button, the application title as caption.
    virtual void showMessage(const std::string& text) = 0;

    // A message dialog with an icon and fixed buttons. Closing the box answers
    // Cancel (OkCancel, YesNoCancel) or No (YesNo, YesNoDefaultNo).
    virtual MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;

    // The general error report for a failure no handler caught. Receives the
    // failure's own text; implementations show errorReportText(text).
    virtual void errorReport(const std::string& text) = 0;
};

// The answer of a dialog closed without a choice (Escape, the close box).
MsgAnswer closedAnswer(MsgButtons buttons);

// The text the error report shows: the failure's text, with a full stop added
// when its last character sorts after the full stop.
std::string errorReportText(const std::string& failureText);

// Items for a message, one per line: the first `shown` of them, then
// "and N more" for the rest.
std::string listForMessage(const std::vector<std::string>& items, std::size_t shown = 10);

// The longest text a message box shows, so that its buttons stay on the screen.
inline constexpr std::size_t kMessageMaxLines = 20;
inline constexpr std::size_t kMessageMaxChars = 1500;

// The text as a message box shows it: its first kMessageMaxLines lines, then
// "and N more lines"; a text longer than kMessageMaxChars bytes is cut there
// (between UTF-8 characters) with "..." added. Shorter texts are unchanged.
std::string boundedMessageText(const std::string& text);

} // namespace kestrin
