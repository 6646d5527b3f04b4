#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace kestrin::test {

// The text printed into a PDF file, as pdftotext reads it back: each line
// without trailing blanks and without the indent poppler gives the page margin.
inline QStringList printedLines(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("7.2"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList lines;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && l.trimmed() != QStringLiteral("\f"))
            lines << l;
    qsizetype indent = 1000;
    for (const QString& l : lines)
        indent = std::min(indent, l.size() - QString(l).remove(QRegularExpression("^\\s+")).size());
    for (QString& l : lines)
        l = l.mid(indent).remove(QRegularExpression("\\s+$"));
    return lines;
}

} // namespace kestrin::test
