/*
 * Adds a disabled menu-bar action of blanks and has screen readers present it as a separator.
 * AddMenuSpacer tags the action with an object name. An accessibility factory, installed on the
 * first call, recognises that name and returns a SpacerAccessible. That interface reports the
 * action as a childless, disabled Separator with no text, placed where the bar draws it.
 */
#include "components/MenuSpacer.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace kestrin {

namespace {

const char spacerName[] = "kestrinMenuSpacer";

class SpacerAccessible : public QAccessibleInterface {
public:
    explicit SpacerAccessible(QAction* action) : action(action)
    {
        // Keeps the menu bar among the widgets the action was added to. Without one, isValid stays
        // false.
        for (QObject* owner : action->associatedObjects())
            if (auto* menuBar = qobject_cast<QMenuBar*>(owner))
                bar = menuBar;
    }

    bool isValid() const override { return action && bar; }
    QObject* object() const override { return action; }
    QWindow* window() const override { return bar ? bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The bar's own interface is the parent, so the spacer sits among the bar's items in the
    // accessibility tree.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Every text is empty, so the blanks are never read aloud.
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Separator; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = bar->actionGeometry(action);
        // actionGeometry is in bar coordinates, while accessibility expects screen coordinates;
        // hence mapToGlobal.
        return {bar->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.disabled = true;
        // Invisible once the action or the bar has been deleted, or while the bar is hidden.
        state.invisible = !isValid() || !bar->isVisible();
        return state;
    }

private:
    QPointer<QAction> action;
    QPointer<QMenuBar> bar;
};

QAccessibleInterface* spacerAccessible(const QString& key, QObject* object)
{
    // The match is by object name, so any QAction carrying this name gets the separator interface.
    // Every other object returns nullptr and keeps Qt's default interface.
    if (key == QLatin1String("QAction") && object && object->objectName() == QLatin1String(spacerName))
        return new SpacerAccessible(static_cast<QAction*>(object));
    return nullptr;
}

} // namespace

QAction* AddMenuSpacer(QMenuBar& bar, int blanks)
{
    // The initializer of a function-local static runs once, so the factory is installed only on
    // the first call; the comma operator yields the bool it stores.
    static const bool described = (QAccessible::installFactory(spacerAccessible), true);
    Q_UNUSED(described);
    // blanks is the number of spaces in the caption; 0 gives an empty caption.
    QAction* spacer = bar.addAction(QString(blanks, QLatin1Char(' ')));
    spacer->setObjectName(QLatin1String(spacerName));
    spacer->setEnabled(false);
    return spacer;
}

} // namespace kestrin
