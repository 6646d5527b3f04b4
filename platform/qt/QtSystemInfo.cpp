#include "platform/qt/QtSystemInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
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

// The index after a Qt quoted literal starting at p[i].
qsizetype skipLiteral(const QString& p, qsizetype i)
{
    std::string ignored;
    return copyLiteral(p, i, ignored);
}

// Marks that only set the direction of the text around them (Arabic and
// Hebrew patterns hold them next to the separators): they are no separators.
bool isDirectionMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2066 && u <= 0x2069);
}

bool isBlank(QChar c)
{
    return c.isSpace();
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
        if (isDirectionMark(c)) {
            ++i;
        } else if (c == u'\'') {
            // Literal text ("г." after a Bulgarian date) is left out, with the
            // blanks before it and the punctuation after it: it would have
            // to be typed back exactly.
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            i = skipLiteral(pattern, i);
            while (i < pattern.size() && !pattern[i].isLetter() && !isBlank(pattern[i]) && pattern[i] != u'\'')
                ++i;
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
            out += std::string(static_cast<std::size_t>(std::min<qsizetype>(n, 4)), 'M');
            i += n;
        } else if (c == u'y') {
            qsizetype n = runLength(pattern, i, c);
            out += n <= 2 ? "yy" : "yyyy";
            i += n;
        } else if (c.isLetter()) {
            i += runLength(pattern, i, c);  // eras, time zones: no letter of ours
        } else if (!isBlank(c) && (separator.empty() || separator == utf8(QString(c)))) {
            // The separator stays as the locale writes it, so that the format
            // shown as a typing hint is the one to type.
            separator = utf8(QString(c));
            out += separator;
            ++i;
        } else {
            out += utf8(QString(c));
            ++i;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (separator.empty())  // push_back: GCC 12 at -O3 warns falsely (-Wrestrict) on = "/"
        separator.push_back('/');
    return out;
}

bool QtSystemInfo::isPlainCLocale(const std::string& name)
{
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0 || name.rfind("C@", 0) == 0;
}

std::string QtSystemInfo::timeLocaleName(const char* lcAll, const char* lcTime, const char* lang)
{
    for (const char* value : {lcAll, lcTime, lang})
        if (value && *value)
            return value;
    return {};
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
    return localeDatesFor(timeLocaleName(std::getenv("LC_ALL"), std::getenv("LC_TIME"), std::getenv("LANG")));
}

LocaleDates QtSystemInfo::localeDatesFor(const std::string& timeLocale)
{
    LocaleDates dates;
    // The C/POSIX locale says nothing about the user's habits; nor does a
    // name Qt does not know.
    if (isPlainCLocale(timeLocale))
        return dates;
    const QLocale locale(QString::fromStdString(timeLocale));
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
