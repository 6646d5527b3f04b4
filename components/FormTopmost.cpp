#include "components/FormTopmost.h"

#include "components/CaptionButtons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace kestrin {

namespace {

// A push pin, upright when the window is held on top, tilted when not.
QIcon pinIcon()
{
    QIcon icon;
    for (bool on : {false, true}) {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(16, 16);
        p.rotate(on ? 0 : 45);
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 4), QPointF(0, 14));  // the needle
        p.setBrush(on ? QColor(0xC0, 0x20, 0x20) : QColor(0x90, 0x90, 0xA0));
        QPainterPath head;
        head.addRoundedRect(QRectF(-5, -13, 10, 9), 2, 2);
        head.addRoundedRect(QRectF(-9, -5, 18, 7), 2, 2);
        head.setFillRule(Qt::WindingFill);
        p.drawPath(head.simplified());
        p.end();
        pixmap.setDevicePixelRatio(2.0);
        icon.addPixmap(pixmap, QIcon::Normal, on ? QIcon::On : QIcon::Off);
    }
    return icon;
}

} // namespace

FormTopmost::FormTopmost(QWidget* form, CaptionButtons& home)
    : QObject(form), form(form), btn(new QToolButton), entry(new QAction(this))
{
    btn->setAutoRaise(true);
    btn->setCheckable(true);
    btn->setIcon(pinIcon());
    btn->setIconSize(QSize(16, 16));
    btn->setToolTip(tr("Always on top"));
    btn->setFocusPolicy(Qt::NoFocus);
    home.addButton(btn, BtnOrder);
    entry->setText(tr("Always on &top"));
    entry->setCheckable(true);
    home.addMenuEntry(entry, 10);

    connect(btn, &QToolButton::clicked, this, &FormTopmost::toggle);
    connect(entry, &QAction::triggered, this, &FormTopmost::toggle);
}

void FormTopmost::SetTopmost(bool on)
{
    // Button and entry toggle their own check marks on a click; put them back
    // in line with the state whatever happens next.
    if (on == topmost) {
        btn->setChecked(topmost);
        entry->setChecked(topmost);
        return;
    }
    topmost = on;
    btn->setChecked(topmost);
    entry->setChecked(topmost);
    apply();
    emit OnTopmostChanged(this, topmost);
}

void FormTopmost::toggle()
{
    SetTopmost(!topmost);
}

void FormTopmost::apply()
{
    Qt::WindowFlags flags = form->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (QWindow* window = form->windowHandle()) {
        // Tell the shown window directly: setWindowFlags would hide it and
        // create it anew.
        form->overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        form->setWindowFlags(flags);
    }
}

} // namespace kestrin
