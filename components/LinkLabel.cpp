/*
 * Makes a QLabel act as a link that raises clicked from three paths: a left-button press and
 * release inside it, Enter, Return or Space while it has the focus, and a screen reader's press
 * action. The pressed flag carries the mouse press over to the release. The first label built
 * installs an accessibility factory that presents each such label as a link.
 */
#include "components/LinkLabel.h"

#include "components/Spoken.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestrin {

namespace {

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // The caption stands in for the name only when no accessible name has been set.
        if (t == QAccessible::Name && own.isEmpty())
            return SpokenCaption(static_cast<QLabel*>(widget())->text());
        return own;
    }

    QStringList actionNames() const override
    {
        // Press comes first, ahead of the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<LinkLabel*>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* linkAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("kestrin::LinkLabel") && object && object->isWidgetType())
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // A static local is initialised once per process, so the factory is installed once however
    // many labels are built.
    static const bool described = (QAccessible::installFactory(linkAccessible), true);
    Q_UNUSED(described);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label, after dragging off it, cancels the click.
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    if (click)
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Keypad Enter still counts; any other modifier, as in Shift+Enter, goes to QLabel instead.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The classic dotted focus frame, in the link's own colour, so it shows on
    // whatever the label stands on as well as the text does.
    QPainter painter(this);
    QPen pen(palette().color(foregroundRole()), 1, Qt::DotLine);
    painter.setPen(pen);
    // Shrinking by one pixel keeps the frame's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kestrin
