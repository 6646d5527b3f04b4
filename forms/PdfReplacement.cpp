#include "forms/PdfReplacement.h"

#include <QFile>
#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

#include <cerrno>

namespace kestrin {

// The temporary file as the PDF writer's device: each write appended through
// FileOps, the first failure kept (the writer itself passes it over).
class ReplacementDevice : public QIODevice {
public:
    explicit ReplacementDevice(WritableFile& file) : file(file) { open(QIODevice::WriteOnly); }

    int failure = 0;
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failure == 0)
            failure = file.append(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
        if (failure != 0)
            return -1;
        written += size;
        return size;
    }

private:
    WritableFile& file;
};

PdfReplacement::PdfReplacement(FileOps& files) : files(files) {}

PdfReplacement::~PdfReplacement()
{
    drop();
}

void PdfReplacement::drop()
{
    writer.reset();
    output.reset();
    AbandonReplacement(files, replacement);
}

int PdfReplacement::begin(QPrinter& printer)
{
    file = printer.outputFileName();
    if (file.isEmpty())
        return 0;
    const std::string target = QFile::encodeName(file).toStdString();
    // Never rewritten in place, as a save may be: the name must be a new
    // file of our own.
    if (const int rc = files.checkWritable(target))
        return rc;
    if (const int rc = files.createTemp(target, replacement.file, replacement.tempPath)) {
        replacement = {};
        return rc;
    }
    output = std::make_unique<ReplacementDevice>(*replacement.file);
    writer = std::make_unique<QPdfWriter>(output.get());
    writer->setResolution(printer.resolution());
    writer->setPageLayout(printer.pageLayout());
    writer->setTitle(printer.docName());
    writer->setCreator(printer.creator());
    return 0;
}

QPagedPaintDevice& PdfReplacement::device(QPrinter& printer)
{
    if (writer)
        return *writer;
    return printer;
}

int PdfReplacement::commit()
{
    if (file.isEmpty())
        return 0;
    if (!writer)
        return EBADF;  // never begun
    const int failure = output->failure != 0 ? output->failure : output->written == 0 ? EIO : 0;
    writer.reset();
    output.reset();
    if (failure != 0) {
        drop();
        return failure;
    }
    return CommitReplacement(files, QFile::encodeName(file).toStdString(), replacement);
}

} // namespace kestrin
