/*
 * Turns a MessageText into English text and routes it to a Messages. EnglishPattern picks the
 * singular or plural sentence and puts in the count, FillPlaceholders puts in the arguments, and
 * English appends the further lines recursively. ShowMessage and ReportError pass the structured
 * message on untranslated when the Messages also implements TranslatingMessages, and its English
 * text otherwise.
 */
#include "platform/MessageText.h"

#include "platform/Messages.h"

namespace kestrin {

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read, so %1 maps to args[0] and "%10" gives args[0] followed by "0";
        // the argument is appended, not scanned again.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string EnglishPattern(const MessageText& message)
{
    // Without a count the id is returned as it stands, with any %n left in place.
    if (message.count < 0)
        return message.id;
    const std::string pattern = message.count == 1 && message.one ? message.one : message.id;
    const std::string number = std::to_string(message.count);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
            out += number;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string English(const MessageText& message)
{
    std::string text = FillPlaceholders(EnglishPattern(message), message.args);
    for (const MessageText& line : message.lines)
        text += '\n' + English(line);
    return text;
}

void ShowMessage(Messages& messages, const MessageText& message)
{
    if (auto* translating = dynamic_cast<TranslatingMessages*>(&messages))
        translating->showMessage(message);
    else
        messages.showMessage(English(message));
}

void ReportError(Messages& messages, const MessageText& message)
{
    if (auto* translating = dynamic_cast<TranslatingMessages*>(&messages))
        translating->errorReport(message);
    else
        messages.errorReport(English(message));
}

} // namespace kestrin
