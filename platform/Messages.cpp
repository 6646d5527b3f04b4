/*
 * Helpers behind the Messages interface: the answer of a dismissed dialog, and shaping of text so
 * that a message box stays readable.
 */
#include "platform/Messages.h"

namespace kestrin {

MsgAnswer closedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: break;
    }
    return MsgAnswer::Cancel;
}

std::string errorReportText(const std::string& failureText)
{
    // Letters, digits and UTF-8 bytes above 0x7F sort after '.', so "Disk full" gains a full stop;
    // a text ending in '.', '!' or a space does not.
    if (!failureText.empty() && static_cast<unsigned char>(failureText.back()) > '.')
        return failureText + ".";
    return failureText;
}

std::string listForMessage(const std::vector<std::string>& items, std::size_t shown)
{
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i)
        text += (i ? "\n" : "") + items[i];
    if (items.size() > shown)
        text += "\nand " + std::to_string(items.size() - shown) + " more";
    return text;
}

std::string boundedMessageText(const std::string& text)
{
    std::size_t lines = 0, cut = 0;
    for (; cut < text.size(); ++cut)
        if (text[cut] == '\n' && ++lines == kMessageMaxLines)
            break;
    std::string shown = text.substr(0, cut);
    if (shown.size() > kMessageMaxChars) {
        std::size_t end = kMessageMaxChars;
        // A byte of the form 10xxxxxx continues a character, so stepping back puts the cut before
        // its lead byte.
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80)
            --end;  // not inside a UTF-8 character
        shown = shown.substr(0, end) + "...";
    }
    if (cut < text.size()) {
        // Example: 22 lines without a final newline have 21 newlines. The cut is at the 20th, one
        // newline follows it, so more is 2: "and 2 more lines".
        std::size_t more = 1;
        for (std::size_t i = cut + 1; i < text.size(); ++i)
            more += text[i] == '\n';
        if (text.back() == '\n')
            --more;
        if (more > 0)
            shown += "\nand " + std::to_string(more) + " more line" + (more == 1 ? "" : "s");
    }
    return shown;
}

} // namespace kestrin
