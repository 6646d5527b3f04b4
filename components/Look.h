#pragma once

#include <QColor>
#include <QFont>

class QStyle;
class QWidget;

namespace kestrin {

// The colours and fonts the windows share. Sizes are pixel sizes at 96 dpi,
// so the windows look the same whatever dpi the display reports:
// 8 pt is 11 px, 10 pt is 13 px.
inline const QColor kNavy{0, 0, 128};
// The face of buttons and panels, and the white of lists and edit boxes.
inline const QColor kButtonFace{240, 240, 240};
inline const QColor kWindowWhite{255, 255, 255};
constexpr int kPt8 = 11;
constexpr int kPt10 = 13;

// Arial, Courier New, Courier and Times New Roman resolve to the metric-compatible
// Liberation fonts. Call once after the application object exists.
void InstallFontSubstitutes();

QFont ArialFont(int pixelSize, bool bold);
QFont CourierFont(int pixelSize, bool bold);

// Sets the text colour of a widget (and, through inheritance, its children)
// together with the backgrounds that text is meant to stand on: white lists
// and edit boxes, buttons and panels in the button face with its bevel
// shades, and the selection. Under a dark desktop palette the text would
// otherwise land on the theme's dark backgrounds.
void SetTextColour(QWidget& widget, const QColor& colour);

// The old flat three-dimensional button look of the command buttons; one
// style object for the whole program, owned by the application.
QStyle* ClassicButtonStyle();

} // namespace kestrin
