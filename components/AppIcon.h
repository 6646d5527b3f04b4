#pragma once

#include <QPixmap>

class QPainter;

namespace kestrin {

// The program's icon, a leaf of a day calendar, drawn at the given size.
QPixmap KestrinIcon(int size = 32);

// Paints the icon into the square of 32 x 32 units at the painter's origin;
// KestrinIcon and the installed icon files (tools/icons.cpp) both draw it so.
// The day is drawn as outlines, so that a picture of it needs no font.
void PaintKestrinIcon(QPainter& p);

} // namespace kestrin
