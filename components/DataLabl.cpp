/*
 * Builds a label's text from the executable's modification date or the reported system version,
 * one form per display kind; setDisplay stores the kind and recomputes the text at once, so it is
 * not refreshed afterwards. Date forms read month names and the short format from the date
 * settings.
 */
#include "components/DataLabl.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

namespace kestrin {

namespace {

// The executable's modification day; invalid when the file cannot be seen.
QDate fileDate(const std::string& path)
{
    const QFileInfo info(QString::fromStdString(path));
    // A missing file gives an invalid date, which every date form below turns into an empty value.
    return info.exists() ? info.lastModified().date() : QDate();
}

QString longDate(const QDate& date, const DateSettings& dates)
{
    if (!date.isValid())
        return {};
    // The year is padded to four digits, so year 987 shows as 0987.
    return QStringLiteral(" %1 %2, %3 ")
        .arg(QString::fromStdString(dates.longMonthNames[date.month() - 1]))
        .arg(date.day())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString windowsFamily(const OsVersion& os)
{
    if (!os.windows)
        return {};
    switch (os.windows->platformId) {
    // Any other platform id gives an empty text.
    case 0: return QStringLiteral("os:  Win32s");
    case 1: return QStringLiteral("os:  Windows 95");
    case 2: return QStringLiteral("os:  Windows NT");
    default: return {};
    }
}

QString dosVersion(const OsVersion& os)
{
    if (!os.packedVersion)
        return {};
    // The upper half holds the version, major in its high byte and minor in its low one:
    // 0x05000000 gives upper 0x0500 and shows "5.0".
    const std::uint32_t upper = *os.packedVersion >> 16;
    return TDataLabel::tr(" Dos Version: %1.%2 ").arg(upper >> 8).arg(upper & 0xFF);
}

} // namespace

TDataLabel::TDataLabel(std::string executablePath, const DateSettings& dates, OsVersion os, QWidget* parent)
    : QLabel(parent), executablePath(std::move(executablePath)), dates(dates), os(std::move(os))
{
    setDisplay(dtLongDate);
}

void TDataLabel::setDisplay(TDisplayType kind)
{
    display = kind;
    setText(textFor(kind));
}

QString TDataLabel::textFor(TDisplayType kind) const
{
    switch (kind) {
    case dtLongDate:
        // An unreadable file date still leaves the " Revised: " prefix, followed by an empty date.
        return tr(" Revised: %1").arg(longDate(fileDate(executablePath), dates));
    case dtShortDate: {
        const QDate date = fileDate(executablePath);
        if (!date.isValid())
            return tr(" Revised: %1").arg(QString());
        // The date goes through a serial day number so the shared short-date formatter can write
        // it.
        const double serial = DateSerial({date.year(), date.month(), date.day()});
        return tr(" Revised: %1").arg(QString::fromStdString(PlainDateText(serial, dates)));
    }
    case dtNumber: {
        const QDate date = fileDate(executablePath);
        // Days are counted from 1899-12-30, so 1900-01-01 shows as 2.
        const QString days = date.isValid() ? QString::number(QDate(1899, 12, 30).daysTo(date)) : QString();
        return tr(" Revision: %1 ").arg(days);
    }
    case dtWinVer:
        return windowsFamily(os);
    case dtDosVer:
        return dosVersion(os);
    }
    return {};
}

} // namespace kestrin
