/*
 * Lays out printed pages. Margins are converted from centimetres. A PageFrame, built on a painter
 * already begun on the printer, splits the page into a heading band, a body and a foot band, sized
 * from the painter's line spacing, and draws the heading and foot of each page.
 */
#include "components/PrintedPage.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPagedPaintDevice>

namespace kestrin {

void SetPrintMargins(QPagedPaintDevice& printer, const QMarginsF& centimetres)
{
    // QPageLayout has no centimetre unit, so the margins are scaled to millimetres; for example,
    // 1.5 cm becomes 15 mm.
    constexpr double mmPerCm = 10.0;
    printer.setPageMargins(centimetres * mmPerCm, QPageLayout::Millimeter);
}

// The bands are sized from the font the painter has when the frame is constructed; setting another
// font later leaves them unchanged.
PageFrame::PageFrame(QPainter& painter, const QPaintDevice& printer, QString title, QString printedOn)
    : painter(painter), title(std::move(title)), printedOn(std::move(printedOn)),
      pageArea(0, 0, printer.width(), printer.height()), lineHeight(painter.fontMetrics().lineSpacing())
{
    // The heading's line and a blank one under its rule; a blank line and the
    // page number at the foot.
    bodyArea = pageArea.adjusted(0, 2 * lineHeight, 0, -2 * lineHeight);
}

void PageFrame::draw(int page, int pages)
{
    // save and restore around the bold title, so the date and the foot are drawn in the painter's
    // original font and the caller's painter state is unchanged afterwards.
    painter.save();
    const QRect heading(pageArea.left(), pageArea.top(), pageArea.width(), lineHeight);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.restore();
    painter.save();
    painter.drawText(heading, Qt::AlignRight | Qt::AlignVCenter, printedOn);
    // The rule sits half a line below the heading, inside the blank line the body leaves free.
    // With lineHeight 20, the heading spans rows 0 to 19, the rule is at 29 and the body starts at
    // 40.
    const int rule = heading.bottom() + lineHeight / 2;
    painter.drawLine(pageArea.left(), rule, pageArea.right(), rule);
    // QRect's bottom is top + height - 1, so the foot's last row is pageArea.bottom().
    const QRect foot(pageArea.left(), pageArea.bottom() - lineHeight + 1, pageArea.width(), lineHeight);
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter,
                     QCoreApplication::translate("PageFrame", "Page %1 of %2").arg(page).arg(pages));
    painter.restore();
}

} // namespace kestrin
