/*
 * Wraps a QTemporaryDir that removes itself on destruction. page wraps a title and body in a UTF-8
 * HTML page and passes the bytes to file, which creates any subfolders in the name before writing.
 */
#include "support/PageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrin::test {

PageFolder::PageFolder()
{
    dir.setAutoRemove(true);
}

QString PageFolder::page(const QString& name, const QString& title, const QString& body)
{
    return file(name, QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                     "<body>%2</body></html>")
                          .arg(title, body)
                          .toUtf8());
}

QString PageFolder::file(const QString& name, const QByteArray& bytes)
{
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile out(full);
    // A failed open or a short write ends the test program, so no test goes on with a partial
    // file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(full));
    return full;
}

QString PageFolder::path(const QString& name) const
{
    return dir.filePath(name);
}

QString PageFolder::folder() const
{
    // The trailing separator lets callers append a file name directly.
    return dir.path() + QLatin1Char('/');
}

} // namespace kestrin::test
