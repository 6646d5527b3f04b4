#pragma once

#include <string>
#include <vector>

// Marks a text of the plain core that a person reads, for the translators'
// tools, which know the name; it is the English text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace kestrin {

class Messages;

// A message of the plain core as an id and its arguments: the id is the
// whole English sentence with %1, %2 ... where the arguments go, marked with
// QT_TRANSLATE_NOOP("Messages", ...). The windows' side translates the id
// and puts the arguments in; nothing glues a sentence from pieces.
struct MessageText {
    const char* id;
    std::vector<std::string> args;
};

// pattern with each %1 ... %9 replaced by its argument, in one pass (an
// argument's own "%2" stays as it is); a placeholder without an argument
// stays as it is.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& args);

// The message in English.
std::string English(const MessageText& message);

// What a Messages that shows messages in the user's language offers besides.
class TranslatingMessages {
public:
    virtual ~TranslatingMessages() = default;
    virtual void showMessage(const MessageText& message) = 0;
};

// Shows the simple message in the user's language where messages can
// translate it, else in English.
void ShowMessage(Messages& messages, const MessageText& message);

} // namespace kestrin
