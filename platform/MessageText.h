#pragma once

#include <string>
#include <vector>

// Marks a text of the plain core that a person reads, for the translators'
// tools, which know the name; it is the English text itself.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif
// The same for a text whose words follow a number, %n: the translators'
// tools give it a form for each plural of their language.
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, text) text
#endif

namespace kestrin {

class Messages;

// A message of the plain core as an id and its arguments: the id is the
// whole English sentence with %1, %2 ... where the arguments go, marked with
// QT_TRANSLATE_NOOP("Messages", ...). The windows' side translates the id
// and puts the arguments in; nothing glues a sentence from pieces.
// A sentence whose words follow a number gives the number as count and is
// marked with QT_TRANSLATE_N_NOOP: its id is the English sentence for any
// count but one, with %n for the number, and one the English sentence for one.
struct MessageText {
    const char* id;
    std::vector<std::string> args;
    int count = -1;             // what %n stands for; -1 when the id has no %n
    const char* one = nullptr;  // the English sentence for a count of one
    std::vector<MessageText> lines = {};  // sentences of their own that follow, each on a new line
};

// The English pattern of a message whose number is count: one for a count of
// one where the message has it, else the id; %n replaced by count.
std::string EnglishPattern(const MessageText& message);

// pattern with each %1 ... %9 replaced by its argument, in one pass (an
// argument's own "%2" stays as it is); a placeholder without an argument
// stays as it is.
std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& args);

// The message in English: its English pattern with the arguments put in,
// then its further lines.
std::string English(const MessageText& message);

// What a Messages that shows messages in the user's language offers besides.
class TranslatingMessages {
public:
    virtual ~TranslatingMessages() = default;
    virtual void showMessage(const MessageText& message) = 0;
    virtual void errorReport(const MessageText& message) = 0;
};

// Shows the simple message in the user's language where messages can
// translate it, else in English.
void ShowMessage(Messages& messages, const MessageText& message);

// The general error report of the failure message, in the user's language
// where messages can translate it, else in English.
void ReportError(Messages& messages, const MessageText& message);

} // namespace kestrin
