#pragma once

class QPainter;
class QWidget;

namespace kestrin {

// The blue banded background of the main window, the new event dialog and the
// about dialog: 256 bands of equal height (client height + 255) div 256, from
// black at the top towards full blue, band i in red 0, green 0, blue i. The
// bands reach at least the client height, so unless that is a multiple of 256
// the last ones fall below the client area.
void PaintBlueBands(QPainter& painter, int clientWidth, int clientHeight);

// Paints the bands over the whole client area of window; call it from the
// window's paint event.
void PaintBlueBands(QWidget& window);

} // namespace kestrin
