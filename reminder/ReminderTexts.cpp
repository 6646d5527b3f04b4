#include "reminder/ReminderTexts.h"

#include <QCoreApplication>

#include <cstdio>

namespace kestrin {

QString Translated(const ReminderText& text)
{
    // %n first, so that an argument's own "%n" (a name may hold one) stays.
    const QString pattern = QCoreApplication::translate("Reminders", text.id, nullptr, text.count.value_or(-1));
    return QString::fromStdString(FillPlaceholders(pattern.toStdString(), text.args));
}

QStringList Translated(const std::vector<ReminderText>& texts)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const ReminderText& text : texts)
        out << Translated(text);
    return out;
}

QString OpenEditorCaption()
{
    return QCoreApplication::translate("Reminder", "Open Kestrin Editor");
}

QString NotTodayCaption()
{
    return QCoreApplication::translate("Reminder", "Not today");
}

void SayOnStandardError(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("kestrin-reminder: ") + text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace kestrin
