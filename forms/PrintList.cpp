#include "forms/PrintList.h"

#include "store/EventStore.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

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

// Writes the lines; false on an output failure.
bool writeLines(QPainter& painter, QPrinter& printer, const std::vector<std::string>& lines)
{
    painter.setFont(printFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.lineSpacing();
    const int pageHeight = printer.height();
    int y = 0;
    for (const auto& line : lines) {
        if (y > 0 && y + lineHeight > pageHeight) {
            if (!printer.newPage())
                return false;
            y = 0;
        }
        painter.drawText(QPoint(0, y + metrics.ascent()), QString::fromStdString(line));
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
    return PdfFile(QString::fromStdString(dataFolder) + QString::fromLatin1(kPdfFileName));
}

PrinterTarget PrinterTarget::PdfFile(const QString& path)
{
    return {path, path};
}

std::string PadToWidth(std::string name, const std::string& date, int width)
{
    std::string line;
    while (characters(line) < width) {
        name += ' ';
        line = name + date;
    }
    return line;
}

ListPrinter::ListPrinter(Messages& messages, PrinterTarget target)
    : messages(messages), where(std::move(target))
{
}

bool ListPrinter::PrinterCancelled()
{
    const std::string text =
        QCoreApplication::translate("kestrin::ListPrinter", "Use %1?").arg(where.name).toStdString();
    return messages.messageDialog(text, MsgIcon::Question, MsgButtons::OkCancel) == MsgAnswer::Cancel;
}

void ListPrinter::PrintLines(const std::vector<std::string>& lines)
{
    auto printer = makePrinter(where);
    QPainter painter;
    bool ok = painter.begin(printer.get());
    if (ok) {
        try {
            ok = writeLines(painter, *printer, lines);
        } catch (...) {
            painter.end();
            throw;
        }
        ok = painter.end() && ok;
    }
    if (printer->printerState() == QPrinter::Error)
        ok = false;
    if (!ok)
        messages.messageDialog(QCoreApplication::translate("kestrin::ListPrinter", kPrintError).toStdString(),
                               MsgIcon::Error, MsgButtons::Ok);
}

void PrintList(ListPrinter& printer, const EventStore& store)
{
    if (printer.PrinterCancelled())
        return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(store.count()));
    for (int i = 0; i < store.count(); ++i) {
        const TBdayRecord& rec = store.record(i);
        lines.push_back(PadToWidth(rec.Name(), PlainDateText(rec.Date(), store.dates), 30));
    }
    printer.PrintLines(lines);
}

} // namespace kestrin
