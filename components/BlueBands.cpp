/*
 * Fills a client area with 256 horizontal bands of rising blue; the widget overload paints them
 * over the widget's whole size.
 */
#include "components/BlueBands.h"

#include <QPainter>
#include <QWidget>

namespace kestrin {

void PaintBlueBands(QPainter& painter, int clientWidth, int clientHeight)
{
    // Rounded up: a height of 300 gives bands 2 high, reaching 512.
    const int h = (clientHeight + 255) / 256;
    for (int i = 0; i < 256; ++i)
        painter.fillRect(0, i * h, clientWidth, h, QColor(0, 0, i));
}

void PaintBlueBands(QWidget& window)
{
    QPainter painter(&window);
    PaintBlueBands(painter, window.width(), window.height());
}

} // namespace kestrin
