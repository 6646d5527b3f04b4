/*
 * Places top-level windows by the size of the window manager's frame around them. The frame is the
 * difference between the frame geometry and the client geometry. Until a window has been framed,
 * the frame of its owner's window stands in as an estimate. PlaceByFrame runs a placing function
 * at once with that estimate. If the window has no frame of its own yet, it leaves a FrameWatch
 * that places the window again, with the real frame, once one appears and differs.
 */
#include "components/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kestrin {

namespace {

QMargins ownFrame(const QWidget& window)
{
    // Null margins when the window is not framed yet or the measurement is implausible.
    return FrameBetween(window.frameGeometry(), window.geometry());
}

// Waits for the window's own frame: by its first paint or activation the
// window manager has framed it. Places the window again when that frame
// differs from the one assumed, then goes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, std::function<void(const QMargins&)> place, const QMargins& assumed)
        : QObject(&window), window(window), place(std::move(place)), assumed(assumed)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &window && (type == QEvent::Paint || type == QEvent::WindowActivate || type == QEvent::Move)) {
            const QMargins own = ownFrame(window);
            if (!own.isNull()) {
                // Stops watching at the first of these events with a measurable frame, so the
                // window is placed again at most once.
                window.removeEventFilter(this);
                // When the estimate was right, the window is already where it belongs.
                if (own != assumed) {
                    // Not inside the paint or activation that told us.
                    QMetaObject::invokeMethod(
                        this, [this, own] { place(own); deleteLater(); }, Qt::QueuedConnection);
                } else {
                    deleteLater();
                }
            }
        }
        // The event is never consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window;
    std::function<void(const QMargins&)> place;
    QMargins assumed;
};

} // namespace

QMargins FrameBetween(const QRect& outer, const QRect& inner)
{
    // Each margin is how far the inner rect lies inside the outer one. Outer (0,0) 810×630 around
    // inner (5,25) 800×600 gives margins of 5, 25, 5 and 5.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // Any negative margin, or margins as large as the client area or larger, counts as no frame.
    const bool plausible = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
                           frame.left() + frame.right() < inner.width() &&
                           frame.top() + frame.bottom() < inner.height();
    return plausible ? frame : QMargins();
}

QMargins FrameMargins(const QWidget& window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull())
        return own;
    // A window not yet framed borrows the frame of its owner's top-level window.
    if (const QWidget* owner = window.parentWidget())
        return ownFrame(*owner->window());
    return {};
}

void PlaceByFrame(QWidget& window, std::function<void(const QMargins& frame)> place)
{
    const QMargins frame = FrameMargins(window);
    place(frame);
    // The watch is needed only when the frame was borrowed or empty.
    if (ownFrame(window).isNull())
        new FrameWatch(window, std::move(place), frame);
}

void CentreFrameOnScreen(QWidget& window, const QMargins& frame)
{
    const QWidget* owner = window.parentWidget();
    // The owner's screen comes first, so a dialog centres on the screen of the window that opened
    // it.
    QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Grows the client size by the frame and centres that outer rect in the available area, then
    // puts the client at the outer corner plus the left and top margins. With margins 5 and 25 and
    // the outer corner at (100,50), the client lands at (105,75).
    QRect outer(QPoint(), window.size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

void CentreFrameOnScreen(QWidget& window)
{
    // Captures window by reference; the FrameWatch is a child of the window, so the reference
    // outlives every use.
    PlaceByFrame(window, [&window](const QMargins& frame) { CentreFrameOnScreen(window, frame); });
}

void BringToFront(QWidget* window)
{
    // An open modal dialog comes forward instead, since it blocks input to the window.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = window;
    if (!front)
        return;
    // A minimized window is restored before it is raised.
    if (front->isMinimized())
        front->showNormal();
    front->show();
    front->raise();
    front->activateWindow();
}

} // namespace kestrin
