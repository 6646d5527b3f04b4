#include "reminder/ReminderTexts.h"

#include <QCoreApplication>
#include <QRegularExpression>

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

QString LaterCaption()
{
    return QCoreApplication::translate("Reminder", "Remind me later");
}

QString ShowAllCaption()
{
    return QCoreApplication::translate("Reminder", "Show all...");
}

QString DoneCaption()
{
    return QCoreApplication::translate("Reminder", "Done");
}

QString ShortDayText(const QLocale& locale, const QDate& day)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(QStringLiteral("dddd"), QStringLiteral("ddd")).replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // The year goes, with the word or mark that belongs to it ("yyyy 'г'.",
    // "yyyy年", "'de' yyyy"), and the marks that set it apart from the rest where it was
    // first or last; in the middle, the marks after it stay.
    static const QRegularExpression year(QStringLiteral("('[^']*'\\s*)?y+(\\s*'[^']*'\\.?|[年년])?"));
    const QRegularExpressionMatch match = year.match(format);
    if (match.hasMatch()) {
        const auto isMark = [](QChar c) { return c.isSpace() || c == u',' || c == u'.' || c == u'\u060C'; };
        qsizetype from = match.capturedStart(), to = match.capturedEnd();
        while (from > 0 && isMark(format[from - 1]))
            --from;
        qsizetype after = to;
        while (after < format.size() && isMark(format[after]))
            ++after;
        if (from == 0 || after == format.size())
            to = after;
        format.remove(from, to - from);
    }
    return locale.toString(day, format.trimmed());
}

void SayOnStandardError(const QString& text)
{
    const QByteArray bytes = (QStringLiteral("kestrin-reminder: ") + text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace kestrin
