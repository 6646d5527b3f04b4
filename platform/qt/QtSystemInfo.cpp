#include "platform/qt/QtSystemInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kestrin {

namespace {

std::string utf8(const QString& s)
{
    return s.toUtf8().toStdString();
}

// Length of the run of ch starting at i.
qsizetype runLength(const QString& p, qsizetype i, QChar ch)
{
    qsizetype n = 0;
    while (i + n < p.size() && p[i + n] == ch)
        ++n;
    return n;
}

// Copies a Qt quoted literal ('text', with '' for a quote) as a quoted literal
// of our own; returns the index after it.
qsizetype copyLiteral(const QString& p, qsizetype i, std::string& out)
{
    std::string text;
    ++i;
    while (i < p.size()) {
        if (p[i] == u'\'') {
            if (i + 1 < p.size() && p[i + 1] == u'\'') {
                text += '\'';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        text += utf8(QString(p[i]));
        ++i;
    }
    out += text.empty() ? "'" : "\"" + text + "\"";
    return i;
}

} // namespace

std::optional<std::string> QtSystemInfo::documentsFolder()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty())
        return std::nullopt;
    return utf8(path);
}

std::string QtSystemInfo::logonName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->pw_name ? found->pw_name : "";
}

std::string QtSystemInfo::executablePath()
{
    return utf8(QCoreApplication::applicationFilePath());
}

std::string QtSystemInfo::convertDatePattern(const QString& pattern, std::string& separator)
{
    std::string out;
    separator.clear();
    for (qsizetype i = 0; i < pattern.size();) {
        QChar c = pattern[i];
        if (c == u'\'') {
            i = copyLiteral(pattern, i, out);
        } else if (c == u'd') {
            qsizetype n = runLength(pattern, i, c);
            if (n <= 2)
                out += std::string(static_cast<std::size_t>(n), 'd');
            i += n;
            // Day names have no letter of ours: they are left out with the
            // punctuation that follows them ("dddd, ").
            if (n > 2)
                while (i < pattern.size() && !pattern[i].isLetter() && pattern[i] != u'\'')
                    ++i;
        } else if (c == u'M' || c == u'L') {
            qsizetype n = runLength(pattern, i, c);
            out += std::string(static_cast<std::size_t>(std::min<qsizetype>(n, 4)), 'm');
            i += n;
        } else if (c == u'y') {
            qsizetype n = runLength(pattern, i, c);
            out += n <= 2 ? "yy" : "yyyy";
            i += n;
        } else if (c.isLetter()) {
            i += runLength(pattern, i, c);  // eras, time zones: no letter of ours
        } else if (!c.isSpace() && (separator.empty() || separator == utf8(QString(c)))) {
            separator = utf8(QString(c));
            out += '/';
            ++i;
        } else {
            out += utf8(QString(c));
            ++i;
        }
    }
    if (separator.empty())
        separator = "/";
    return out;
}

std::string QtSystemInfo::convertTimePattern(const QString& pattern)
{
    std::string out;
    for (qsizetype i = 0; i < pattern.size();) {
        QChar c = pattern[i];
        qsizetype n = runLength(pattern, i, c);
        if (c == u'\'') {
            i = copyLiteral(pattern, i, out);
            continue;
        }
        if (c == u'h' || c == u'H')
            out += n == 1 ? "h" : "hh";
        else if (c == u'm')
            out += n == 1 ? "n" : "nn";
        else if (c == u's')
            out += n == 1 ? "s" : "ss";
        else if (c == u'A' || c == u'a')
            out += c == u'A' ? "AMPM" : "am/pm";
        else if (c == u'P' || c == u'p')
            ;  // the second letter of "AP"
        else if (c == u't' || c == u'z')
            ;  // time zone and milliseconds are not shown
        else
            out += utf8(QString(n, c));
        i += n;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

LocaleDates QtSystemInfo::localeDates()
{
    QLocale locale = QLocale::system();
    LocaleDates dates;
    // The C/POSIX locale says nothing about the user's habits.
    if (locale.language() == QLocale::C)
        return dates;
    dates.shortDateFormat = convertDatePattern(locale.dateFormat(QLocale::ShortFormat), dates.dateSeparator);
    dates.longTimeFormat = convertTimePattern(locale.timeFormat(QLocale::LongFormat));
    for (int m = 1; m <= 12; ++m) {
        dates.shortMonthNames[static_cast<std::size_t>(m - 1)] = utf8(locale.monthName(m, QLocale::ShortFormat));
        dates.longMonthNames[static_cast<std::size_t>(m - 1)] = utf8(locale.monthName(m, QLocale::LongFormat));
    }
    return dates;
}

CivilDate QtSystemInfo::today()
{
    QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

} // namespace kestrin
