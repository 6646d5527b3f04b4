#pragma once

#include <QMarginsF>
#include <QRect>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace kestrin {

// Sets the margins of the printed page, given in centimetres. Call before the
// painter begins on the printer.
void SetPrintMargins(QPagedPaintDevice& printer, const QMarginsF& centimetres);

// The frame of every page of a printout of one of the program's own windows:
// a heading (the window's title, and the date the printout was made at the
// right) over a rule, and the page's number at the foot ("Page 2 of 3").
// The printer's margins (SetPrintMargins) surround it.
class PageFrame {
public:
    PageFrame(QPainter& painter, const QPaintDevice& printer, QString title, QString printedOn);

    // The part of the page left for the text, in the painter's coordinates.
    QRect body() const { return bodyArea; }
    // Draws the heading and the foot of the page being painted.
    void draw(int page, int pages);

private:
    QPainter& painter;
    QString title;
    QString printedOn;
    QRect pageArea;
    QRect bodyArea;
    int lineHeight;
};

} // namespace kestrin
