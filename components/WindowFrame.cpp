#include "components/WindowFrame.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kestrin {

namespace {

QMargins ownFrame(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

QMargins FrameMargins(const QWidget& window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull())
        return own;
    if (const QWidget* owner = window.parentWidget())
        return ownFrame(*owner->window());
    return {};
}

void CentreFrameOnScreen(QWidget& window)
{
    const QWidget* owner = window.parentWidget();
    QScreen* screen = owner ? owner->screen() : window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QMargins frame = FrameMargins(window);
    QRect outer(QPoint(), window.size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    window.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window.size()));
}

} // namespace kestrin
