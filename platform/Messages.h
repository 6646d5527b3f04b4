#pragma once

#include <string>

namespace kestrin {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Everything the program tells the user goes through this interface; no code
// below the windows opens a dialog itself. Texts are UTF-8.
class Messages {
public:
    virtual ~Messages() = default;

    // The simple message: the text, one OK button, the application title as caption.
    virtual void showMessage(const std::string& text) = 0;

    // A message dialog with an icon and fixed buttons. Closing the box answers
    // Cancel (OkCancel) or No (YesNo).
    virtual MsgAnswer messageDialog(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;

    // The general error report for a failure no handler caught. Receives the
    // failure's own text; implementations show errorReportText(text).
    virtual void errorReport(const std::string& text) = 0;
};

// The text the error report shows: the failure's text, with a full stop added
// when its last character sorts after the full stop.
std::string errorReportText(const std::string& failureText);

} // namespace kestrin
