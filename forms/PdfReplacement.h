#pragma once

#include "platform/FileOps.h"

#include <QString>

class QPrinter;

namespace kestrin {

// A print job whose printer writes a PDF file writes it as every save does:
// into a fresh temporary file beside it, which takes the file's place only
// when the job is complete. A link planted at the file's name is replaced,
// never written through; a FIFO there is never opened; a failed job leaves
// the previous file as it was.
class PdfReplacement {
public:
    explicit PdfReplacement(FileOps& files) : files(files) {}
    ~PdfReplacement();
    PdfReplacement(const PdfReplacement&) = delete;
    PdfReplacement& operator=(const PdfReplacement&) = delete;

    // When printer writes a file: starts its replacement and points the
    // printer at the temporary file. Returns 0, or the failure code (EACCES
    // for a write-protected file; the printer is then left as it was). A
    // real printer needs nothing: 0.
    int begin(QPrinter& printer);
    // After the painter has ended on the printer: puts the file in place and
    // points the printer at it again. 0 or the failure code; the temporary
    // file is gone either way.
    int commit(QPrinter& printer);
    // The file the job writes (empty for a real printer).
    const QString& target() const { return file; }

private:
    FileOps& files;
    QString file;
    Replacement replacement;
};

} // namespace kestrin
