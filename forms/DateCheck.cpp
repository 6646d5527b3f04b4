/*
 * Checks a typed date for a later-century reading and asks the user which century is meant. The
 * answer decides which text is stored, or returns nothing so the caller goes back to the field.
 */
#include "forms/DateCheck.h"

namespace kestrin {

namespace {

std::string trimmed(const std::string& text)
{
    // Only spaces are trimmed, from both ends, so "  12/17/80 " becomes "12/17/80". A text of
    // nothing but spaces gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::optional<std::string> ConfirmTypedCentury(Messages& messages, const std::string& text,
                                               const DateSettings& typing, CivilDate today)
{
    const std::optional<CenturyChoice> choice = LaterCenturyReading(text, typing, today);
    // With no later-century reading there is nothing to ask, and the text passes through
    // unchanged.
    if (!choice)
        return text;
    const std::string question = trimmed(text) + " reads as " + DayMonthYearText(choice->read, typing)
                                 + ". Store " + DayMonthYearText(choice->earlier, typing) + " instead?";
    switch (messages.messageDialog(question, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return EditDateText(DateSerial(choice->earlier), typing);
    case MsgAnswer::No: return text;
    // Any answer but Yes or No, such as Cancel, yields nothing.
    default: return std::nullopt;
    }
}

} // namespace kestrin
