#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kestrin::test {

// A fresh temporary folder of small HTML pages written by a test.
class PageFolder {
public:
    PageFolder();

    // Writes <title>title</title> and the body into name; returns its full path.
    QString page(const QString& name, const QString& title, const QString& body);
    // Writes the bytes as they are; returns the full path.
    QString file(const QString& name, const QByteArray& bytes);
    QString path(const QString& name) const;
    // The folder, ending in a separator.
    QString folder() const;

private:
    QTemporaryDir dir;
};

} // namespace kestrin::test
