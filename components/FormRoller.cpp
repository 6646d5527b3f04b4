/*
 * Folds a window up to just below its menu bar and back, from a button and a checkable menu entry
 * that are both added to the CaptionButtons given. Either one calls toggle, which calls SetRollUp.
 * SetRollUp records the unrolled height and minimum size, then either resizes at once or runs an
 * animation whose steps resize the window. finished puts the minimum size back after rolling down,
 * and updateLook keeps the icon, tooltip and check mark matching rolledUp.
 */
#include "components/FormRoller.h"

#include "components/CaptionButtons.h"

#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace kestrin {

namespace {

// A chevron pointing up (roll up) or down (roll down) under a bar, as the
// title-bar shade buttons draw it.
QIcon chevronIcon(bool up)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x60), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(7, 8), QPointF(25, 8));
    QPainterPath chevron;
    if (up) {
        chevron.moveTo(8, 24);
        chevron.lineTo(16, 15);
        chevron.lineTo(24, 24);
    } else {
        chevron.moveTo(8, 15);
        chevron.lineTo(16, 24);
        chevron.lineTo(24, 15);
    }
    p.drawPath(chevron);
    p.end();
    // At ratio 2 the 32x32 drawing counts as 16x16 logical pixels, the icon size set on the
    // button.
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

} // namespace

FormRoller::FormRoller(QWidget* form, CaptionButtons& home)
    : QObject(form), form(form), home(home), btn(new QToolButton), entry(new QAction(this)),
      animation(new QVariantAnimation(this))
{
    btn->setAutoRaise(true);
    btn->setIconSize(QSize(16, 16));
    btn->setCursor(Qt::PointingHandCursor);
    btn->setFocusPolicy(Qt::NoFocus);
    home.addButton(btn, BtnOrder);
    entry->setText(tr("Roll up"));
    entry->setCheckable(true);
    home.addMenuEntry(entry, 7);

    connect(btn, &QToolButton::clicked, this, &FormRoller::toggle);
    connect(entry, &QAction::triggered, this, &FormRoller::toggle);
    connect(animation, &QVariantAnimation::valueChanged, this, &FormRoller::animationStep);
    connect(animation, &QVariantAnimation::finished, this, &FormRoller::finished);
    updateLook();
}

int FormRoller::rolledHeight() const
{
    const QWidget* bar = home.menuBar();
    // The menu bar's bottom edge in window coordinates plus RemainHeight: a bar at y 24 and 22
    // high gives 46 + 2 = 48.
    return bar->mapTo(form, QPoint(0, bar->height())).y() + RemainHeight;
}

void FormRoller::SetRollUp(bool up)
{
    if (up == rolledUp)
        return;
    rolledUp = up;
    // Stopping first lets a reversal during an animation start from the current height, which is
    // read again below.
    animation->stop();
    int target;
    if (up) {
        normalHeight = form->height();
        savedMinimum = form->minimumSize();
        // An explicit minimum height lets the window shrink below what its
        // layout asks for; the contents are clipped while it is rolled up.
        form->setMinimumHeight(1);
        target = rolledHeight();
    } else {
        target = normalHeight;
    }
    updateLook();
    const int distance = std::abs(form->height() - target);
    // The jump still calls finished, so the minimum size comes back on an unanimated roll-down
    // too.
    if (!Animate || !form->isVisible() || distance == 0) {
        applyHeight(target);
        finished();
        return;
    }
    animation->setStartValue(form->height());
    animation->setEndValue(target);
    // Roughly AnimateSpeed pixels every two milliseconds.
    animation->setDuration(std::clamp(distance * 2 / std::max(1, AnimateSpeed), 60, 400));
    animation->start();
}

void FormRoller::toggle()
{
    SetRollUp(!rolledUp);
}

void FormRoller::animationStep(const QVariant& height)
{
    applyHeight(height.toInt());
}

void FormRoller::applyHeight(int height)
{
    form->resize(form->width(), height);
}

void FormRoller::finished()
{
    // While rolled up the minimum stays at 1, so the layout cannot push the window back open.
    if (!rolledUp)
        form->setMinimumSize(savedMinimum);
}

void FormRoller::updateLook()
{
    btn->setIcon(chevronIcon(!rolledUp));
    btn->setToolTip(rolledUp ? HintRollDown : HintRollUp);
    entry->setChecked(rolledUp);
}

} // namespace kestrin
