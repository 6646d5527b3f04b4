/*
 * Prints the event list as plain lines. PrintList asks whether to use the target, builds one
 * padded name-and-date line per record and passes them to ListPrinter::PrintLines. PrintLines
 * makes a fresh QPrinter for the target, opens the output through PdfReplacement and paints the
 * lines page by page with writeLines. It commits the PDF only when painting, closing and the
 * printer state all succeeded, and any failure ends in a single error message.
 */
#include "forms/PrintList.h"

#include "components/PrintedPage.h"
#include "forms/PdfReplacement.h"
#include "store/EventStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace kestrin {

namespace {

constexpr const char* kPrintError = QT_TRANSLATE_NOOP("kestrin::ListPrinter", "Error Printing text.");

// "COURIER" 12 pt; where fontconfig finds no fixed-pitch match for that name,
// the system's fixed font, so the dates still line up.
QFont printFont()
{
    QFont font(QStringLiteral("COURIER"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(12);
    // QFontInfo tells of the font actually matched, not the one asked for; a proportional match
    // would break the columns that PadToWidth lines up.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(12);
    }
    return font;
}

std::unique_ptr<QPrinter> makePrinter(const PrinterTarget& target)
{
    // A fresh printer object for every job, so the printer's settings are
    // taken anew each time.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (target.pdfPath.isEmpty()) {
        printer->setPrinterName(target.name);
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target.pdfPath);
    }
    printer->setDocName(QStringLiteral("Kestrin Editor"));
    return printer;
}

// Writes the lines, each page framed by heading when there is one; false on
// an output failure.
bool writeLines(QPainter& painter, QPagedPaintDevice& printer, const std::vector<std::string>& lines,
                const PrintHeading* heading)
{
    painter.setFont(printFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    std::optional<PageFrame> frame;
    QRect body(0, 0, printer.width(), printer.height());
    if (heading) {
        frame.emplace(painter, printer, heading->title, heading->printedOn);
        body = frame->body();
    }
    // perPage is at least 1, so a body shorter than one line still divides. pages rounds up: 95
    // lines at 40 per page gives (95 + 39) / 40 = 3 pages, and an empty list still counts as one
    // page.
    const auto perPage = static_cast<std::size_t>(std::max(1, body.height() / lineHeight));
    const int pages = static_cast<int>(std::max<std::size_t>(1, (lines.size() + perPage - 1) / perPage));
    int page = 1;
    if (frame)
        frame->draw(page, pages);
    int y = 0;
    for (const auto& line : lines) {
        // The y > 0 test draws the first line of each page even when it does not fit, so a line
        // taller than the body cannot start page after page.
        if (y > 0 && y + lineHeight > body.height()) {
            if (!printer.newPage())
                return false;
            if (frame)
                frame->draw(++page, pages);
            y = 0;
        }
        // drawText places text by its baseline, so the ascent is added to reach the top of the
        // line's slot.
        painter.drawText(QPoint(body.left(), body.top() + y + metrics.ascent()), QString::fromStdString(line));
        y += lineHeight;
    }
    return true;
}

// Characters, not bytes, so names with accented letters line up too.
int characters(const std::string& utf8)
{
    int n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

PrinterTarget PrinterTarget::Current(const std::string& dataFolder)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const auto all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.first();
    }
    if (!info.isNull())
        return {info.printerName(), {}};
    // PdfFile puts the path in name as well, so the "Use %1?" question names the file.
    return PdfFile(QString::fromStdString(dataFolder) + QString::fromLatin1(kPdfFileName));
}

PrinterTarget PrinterTarget::PdfFile(const QString& path)
{
    return {path, path};
}

std::string PadToWidth(std::string name, const std::string& date, int width)
{
    std::string line;
    // The first space is added before the first join, so at least one space always separates the
    // two. With name "Ann", a 10-character date and width 30, the name grows to 20 characters.
    // With a width of 0 or less the loop never runs and the result is empty.
    while (characters(line) < width) {
        name += ' ';
        line = name + date;
    }
    return line;
}

ListPrinter::ListPrinter(Messages& messages, PrinterTarget target, FileOps& files)
    : messages(messages), where(std::move(target)), files(files)
{
}

bool ListPrinter::PrinterCancelled()
{
    const std::string text =
        QCoreApplication::translate("kestrin::ListPrinter", "Use %1?").arg(where.name).toStdString();
    return messages.messageDialog(text, MsgIcon::Question, MsgButtons::OkCancel) == MsgAnswer::Cancel;
}

void ListPrinter::PrintLines(const std::vector<std::string>& lines, const PrintHeading* heading)
{
    auto printer = makePrinter(where);
    if (heading)
        SetPrintMargins(*printer, QMarginsF(2.0, 2.0, 2.0, 2.0));
    PdfReplacement pdf(files);
    QPainter painter;
    int fileError = pdf.begin(*printer);
    QPagedPaintDevice& device = pdf.device(*printer);
    // The painter is begun only on the device PdfReplacement opened without error.
    bool ok = fileError == 0 && painter.begin(&device);
    if (ok) {
        try {
            ok = writeLines(painter, device, lines, heading);
        } catch (...) {
            painter.end();
            throw;
        }
        // end() is called first, so it runs even after writeLines failed.
        ok = painter.end() && ok;
    }
    // The printer can report an error even when every paint call went through.
    if (printer->printerState() == QPrinter::Error)
        ok = false;
    if (ok) {
        // Only after a complete and closed job does the PDF replace the file already there.
        fileError = pdf.commit();
        ok = fileError == 0;
    }
    if (ok)
        return;
    QString text = QCoreApplication::translate("kestrin::ListPrinter", kPrintError);
    // The PDF file's reason, on a line of its own: the earlier printout is kept.
    if (fileError != 0)
        text += u'\n'
                + QCoreApplication::translate("kestrin::ListPrinter", "%1 could not be written: %2.")
                      .arg(QDir::toNativeSeparators(pdf.target()), QString::fromStdString(FileErrorText(fileError)));
    messages.messageDialog(text.toStdString(), MsgIcon::Error, MsgButtons::Ok);
}

void PrintList(ListPrinter& printer, const EventStore& store)
{
    if (printer.PrinterCancelled())
        return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(store.count()));
    for (int i = 0; i < store.count(); ++i) {
        const TBdayRecord& rec = store.record(i);
        // Each record becomes one line whose date ends at column 30.
        lines.push_back(PadToWidth(rec.Name(), PlainDateText(rec.Date(), store.dates), 30));
    }
    printer.PrintLines(lines);
}

} // namespace kestrin
