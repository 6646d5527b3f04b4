#pragma once

#include <QMargins>

class QWidget;

namespace kestrin {

// What the window manager's frame adds around a window's client area: the
// window's own frame once the manager has reported it, else the frame of the
// window it belongs to (one manager frames a program's windows alike), else
// nothing (no window manager). A window is framed only once it is shown, so
// a dialog placed before or while it is shown learns its frame this way.
QMargins FrameMargins(const QWidget& window);

// Places a top-level window so that its frame, not only its client area, is
// centred on the available area of its screen (its owner's screen when it has
// an owner). The client area's place is set, which window managers honour
// exactly whatever their frame.
void CentreFrameOnScreen(QWidget& window);

} // namespace kestrin
