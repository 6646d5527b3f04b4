#pragma once

#include "platform/FileOps.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace kestrin {

class ReplacementDevice;

// A print job whose printer writes a PDF file writes it as every save does:
// into a fresh temporary file beside it, which takes the file's place only
// when the job is complete. The PDF is painted on a writer of our own whose
// every write goes through FileOps and is checked (the printer's own writes
// are not: a full disk would leave an empty file). A link planted at the
// file's name is replaced, never written through; a FIFO there is never
// opened; a failed job leaves the previous file as it was.
class PdfReplacement {
public:
    explicit PdfReplacement(FileOps& files);
    ~PdfReplacement();
    PdfReplacement(const PdfReplacement&) = delete;
    PdfReplacement& operator=(const PdfReplacement&) = delete;

    // When printer writes a file: starts its replacement and a PDF writer
    // into it with the printer's page layout, resolution and document name.
    // Returns 0, or the failure code (EACCES for a write-protected file). A
    // real printer needs nothing: 0.
    int begin(QPrinter& printer);
    // What the job paints on: the PDF writer when a file was begun, else
    // printer itself.
    QPagedPaintDevice& device(QPrinter& printer);
    // After the painter has ended on device(): puts the file in place when
    // every byte of it was written (the first failed write, a PDF of no
    // bytes at all, a failure to make it durable or to rename it are
    // returned). 0 or the failure code; the temporary file is gone either
    // way, and on failure the previous file is as it was.
    int commit();
    // The file the job writes (empty for a real printer).
    const QString& target() const { return file; }

private:
    void drop();

    FileOps& files;
    QString file;
    Replacement replacement;
    std::unique_ptr<ReplacementDevice> output;
    std::unique_ptr<QPdfWriter> writer;
};

} // namespace kestrin
