#pragma once

#include <QMargins>

#include <functional>

class QRect;
class QWidget;

namespace kestrin {

// The frame between a window's outer rectangle and its client area, or no
// frame when the two do not make one: a margin below zero, or a frame wider
// or higher than the client area. The window system may report the outer
// rectangle of a frame still being built around the client (3 x 26 pixels
// around a 459 x 372 window), and a size derived from it would shrink a
// dialog to a point.
QMargins FrameBetween(const QRect& outer, const QRect& inner);

// What the window manager's frame adds around a window's client area: the
// window's own frame once the manager has reported it, else the frame of the
// window it belongs to (one manager frames a program's windows much alike),
// else nothing (no window manager).
QMargins FrameMargins(const QWidget& window);

// Runs place with the frame as far as it is known now and, should the
// window's own frame turn out different once the window manager has framed
// the shown window, once more with that frame. A window is framed only once
// it is shown, so a dialog placed before or while it is shown has only its
// owner's frame to go by, and a dialog without a handle to resize it has a
// lower frame than its owner.
void PlaceByFrame(QWidget& window, std::function<void(const QMargins& frame)> place);

// Places a top-level window with this frame so that the frame, not only the
// client area, is centred on the available area of its screen (its owner's
// screen when it has an owner). The client area's place is set, which window
// managers honour exactly whatever their frame.
void CentreFrameOnScreen(QWidget& window, const QMargins& frame);

// PlaceByFrame with CentreFrameOnScreen.
void CentreFrameOnScreen(QWidget& window);

// Brings the modal window open, which the user has to answer first, or else
// window (when given) to the front, restored when it is minimized.
void BringToFront(QWidget* window);

} // namespace kestrin
