#include "forms/DateCheck.h"

#include "platform/MessageText.h"

#include <QCoreApplication>

namespace kestrin {

namespace {

std::string trimmed(const std::string& text)
{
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
    if (!choice)
        return text;
    const std::string question = FillPlaceholders(
        QCoreApplication::translate("kestrin::DateCheck", "%1 reads as %2. Store %3 instead?").toStdString(),
        {trimmed(text), DayMonthYearText(choice->read, typing), DayMonthYearText(choice->earlier, typing)});
    switch (messages.messageDialog(question, MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: return EditDateText(DateSerial(choice->earlier), typing);
    case MsgAnswer::No: return text;
    default: return std::nullopt;
    }
}

} // namespace kestrin
