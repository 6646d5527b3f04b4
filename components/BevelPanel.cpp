/*
 * Draws a panel's frame as up to two nested bevels, outer then inner, each built from one-pixel
 * rectangles stepping inward; the painted bevels and clientRect use the same width per present
 * bevel, so children placed in clientRect clear the frame.
 */
#include "components/BevelPanel.h"

#include <QPainter>

namespace kestrin {

namespace {

// Draws one bevel of width w just inside r; lowered bevels are dark at the
// top and left, raised ones light.
void drawBevel(QPainter& p, QRect r, BevelPanel::Bevel bevel, int w, const QPalette& palette)
{
    // Only the palette's Light and Dark roles are used, so changing the palette recolours the
    // bevel on the next paint.
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == BevelPanel::bvLowered ? dark : light;
    const QColor bottomRight = bevel == BevelPanel::bvLowered ? light : dark;
    // Each pass draws one pixel ring and shrinks r by one on every side; with w = 3 on a 100 x 50
    // rect the rings are 100 x 50, 98 x 48 and 96 x 46.
    for (int i = 0; i < w; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent, Bevel outer, Bevel inner, int bevelWidth)
    : QWidget(parent), outer(outer), inner(inner), bevelWidth(bevelWidth)
{
    // The background is filled with the palette colour before paintEvent, which draws only the
    // bevel lines.
    setAutoFillBackground(true);
}

QRect BevelPanel::clientRect() const
{
    // An absent bevel takes no room; with width 2 and both bevels present the inside is inset by 4
    // on every side.
    const int frame = bevelWidth * ((outer != bvNone) + (inner != bvNone));
    return rect().adjusted(frame, frame, -frame, -frame);
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    // With no outer bevel the inner one is drawn at the panel's edge.
    if (outer != bvNone) {
        drawBevel(p, r, outer, bevelWidth, palette());
        r.adjust(bevelWidth, bevelWidth, -bevelWidth, -bevelWidth);
    }
    if (inner != bvNone)
        drawBevel(p, r, inner, bevelWidth, palette());
}

} // namespace kestrin
