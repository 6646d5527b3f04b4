#pragma once

#include <QPixmap>

namespace kestrin {

// The program's icon, a leaf of a day calendar, drawn at the given size.
QPixmap KestrinIcon(int size = 32);

} // namespace kestrin
