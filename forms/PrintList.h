#pragma once

#include "platform/FileOps.h"
#include "platform/Messages.h"

#include <QString>

#include <string>
#include <vector>

namespace kestrin {

class EventStore;

// Where a print job goes: the system's default printer or, on a system
// without printers, a PDF file in the data folder, so printing always works.
struct PrinterTarget {
    QString name;     // as the printer list gives it; for the PDF file its path
    QString pdfPath;  // empty for a real printer

    static constexpr const char* kPdfFileName = "KestrinList.pdf";

    // The current printer: the default one (else the first one listed), or
    // the PDF file dataFolder + "KestrinList.pdf" when there is none.
    static PrinterTarget Current(const std::string& dataFolder);
    static PrinterTarget PdfFile(const QString& path);
};

// name, padded with spaces, followed by date: at least one space between
// them, and exactly width characters when the two leave room for that.
std::string PadToWidth(std::string name, const std::string& date, int width);

// What heads every page of a printout of one of the program's own windows.
struct PrintHeading {
    QString title;      // the window's title
    QString printedOn;  // the date the printout was made, as the user reads it
};

// Prints plain text lines in a fixed-pitch font on a printer target. A PDF
// file is written as every save is (PdfReplacement), through files.
class ListPrinter {
public:
    ListPrinter(Messages& messages, PrinterTarget target, FileOps& files = *PosixFileOps::instance());

    // Asks "Use <printer>?" with OK and Cancel; true when the user declined.
    bool PrinterCancelled();

    // Prints the lines in "COURIER" 12 pt (or another fixed-pitch font when
    // the system has none of that name) from the top left of the printable
    // area, one line height apart, starting a new page when the next line
    // does not fit. The job is always closed; a failure to open, write or
    // close it then shows "Error Printing text.". Other failures propagate
    // after the job was closed. With a heading the page gets 2 cm margins,
    // the heading at the top and its number at the foot (PageFrame).
    void PrintLines(const std::vector<std::string>& lines, const PrintHeading* heading = nullptr);

    const PrinterTarget& target() const { return where; }

private:
    Messages& messages;
    PrinterTarget where;
    FileOps& files;
};

// The Print command: unless the user declines the printer, prints one line
// per event in the order of recs, the name padded so that the date in the
// short date format ends at column 30.
void PrintList(ListPrinter& printer, const EventStore& store);

} // namespace kestrin
