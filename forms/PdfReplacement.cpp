#include "forms/PdfReplacement.h"

#include <QFile>
#include <QPrinter>

#include <cerrno>

namespace kestrin {

PdfReplacement::~PdfReplacement()
{
    AbandonReplacement(files, replacement);
}

int PdfReplacement::begin(QPrinter& printer)
{
    file = printer.outputFileName();
    if (file.isEmpty())
        return 0;
    const std::string target = QFile::encodeName(file).toStdString();
    // Never rewritten in place, as a save may be: the printer writes the file
    // itself, by name, and that name must be a new file of our own.
    if (const int rc = files.checkWritable(target))
        return rc;
    if (const int rc = files.createTemp(target, replacement.file, replacement.tempPath)) {
        replacement = {};
        return rc;
    }
    printer.setOutputFileName(QFile::decodeName(replacement.tempPath.c_str()));
    return 0;
}

int PdfReplacement::commit(QPrinter& printer)
{
    if (file.isEmpty())
        return 0;
    if (!replacement.file)
        return EBADF;  // never begun
    printer.setOutputFileName(file);
    return CommitReplacement(files, QFile::encodeName(file).toStdString(), replacement);
}

} // namespace kestrin
