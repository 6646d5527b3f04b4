/*
 * Works out what screen readers say for captions that are padded with blanks or carry & mnemonics.
 * Widgets get an accessible name directly. Menu items go another way: NameMenuAfterCaptions tags
 * padded actions with a dynamic property, and an accessibility factory, installed on the first
 * call, gives each tagged action a SpokenMenuItem. That interface reports the spoken caption and
 * takes state and actions from the QAction and from the menu bar or menu that shows it.
 */
#include "components/Spoken.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace kestrin {

namespace {

const char spokenItem[] = "kestrinSpokenMenuItem";

// A menu item as a screen reader reads it, named by its spoken caption: Qt's
// own reads the caption with its padding.
class SpokenMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit SpokenMenuItem(QAction* action) : action(action)
    {
        // Finds the menu bar or menu that shows the action. A menu's own menuAction is skipped as
        // an owner, since it is not one of that menu's items.
        for (QObject* owner : action->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner))
                menuBar = bar;
            else if (auto* menu = qobject_cast<QMenu*>(owner); menu && menu->menuAction() != action)
                ownerMenu = menu;
        }
    }

    // Valid only while both the action and the bar or menu that shows it still exist.
    bool isValid() const override { return action && owner(); }
    QObject* object() const override { return action; }
    QWindow* window() const override { return owner() ? owner()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    // An item that opens a submenu has that submenu as its only child.
    int childCount() const override { return action && action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && childCount() == 1 && child->object() == action->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!action)
            return {};
        // The name is the spoken caption, and the accelerator is the shortcut in native text;
        // every other text kind is empty.
        if (t == QAccessible::Name)
            return SpokenCaption(action->text());
        if (t == QAccessible::Accelerator)
            return action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QRect rect() const override
    {
        QRect place;
        if (menuBar)
            place = menuBar->actionGeometry(action);
        else if (ownerMenu)
            place = ownerMenu->actionGeometry(action);
        // A null place means neither owner has the action. Otherwise the place is converted from
        // owner coordinates to screen coordinates.
        return place.isNull() ? QRect() : QRect(owner()->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !action->isEnabled();
        state.invisible = !action->isVisible() || !owner()->isVisible();
        state.focusable = true;
        state.checkable = action->isCheckable();
        state.checked = action->isChecked();
        state.hasPopup = action->menu() != nullptr;
        // Focused when it is the active item of its bar or menu.
        state.focused = (menuBar && menuBar->activeAction() == action)
                        || (ownerMenu && ownerMenu->activeAction() == action);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Besides the base interface, only the action interface is offered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!action || !action->isEnabled())
            return {};
        // At most one action: showing the submenu for an item that has one, pressing for any
        // other. A disabled item offers none.
        return {action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!action || !action->isEnabled())
            return;
        if (name == showMenuAction() && action->menu()) {
            // The submenu is shown by making the item active in its bar or menu.
            if (menuBar)
                menuBar->setActiveAction(action);
            else if (ownerMenu)
                ownerMenu->setActiveAction(action);
        } else if (name == pressAction()) {
            action->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // When an action sits both on a bar and in a menu, the bar wins.
    QWidget* owner() const
    {
        if (menuBar)
            return menuBar;
        return ownerMenu;
    }

    QPointer<QAction> action;
    QPointer<QMenuBar> menuBar;
    QPointer<QMenu> ownerMenu;
};

QAccessibleInterface* spokenMenuItem(const QString& key, QObject* object)
{
    // Only actions tagged by markPadded get this interface; all others keep Qt's own.
    if (key == QLatin1String("QAction") && object && object->property(spokenItem).toBool())
        return new SpokenMenuItem(static_cast<QAction*>(object));
    return nullptr;
}

bool padded(const QString& caption)
{
    // Padded means a blank at either end; an empty caption is not padded.
    return !caption.isEmpty() && (caption.front().isSpace() || caption.back().isSpace());
}

void markPadded(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // Tagged only when something is left to read after stripping, so a caption of blanks alone
        // keeps Qt's interface. Submenus are walked recursively.
        if (!action->isSeparator() && padded(action->text()) && !SpokenCaption(action->text()).isEmpty())
            action->setProperty(spokenItem, true);
        if (QMenu* menu = action->menu())
            markPadded(menu->actions());
    }
}

} // namespace

QString SpokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    // Worked cases: " &Open " reads "Open", and "A&&B" reads "A&B".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i;  // "&x" reads as "x", "&&" as "&", a final "&" as nothing
            if (i == caption.size())
                break;
        }
        spoken += caption[i];
    }
    // Trimming comes after the & marks are stripped, so padding outside a mnemonic-marked caption
    // is dropped as well.
    return spoken.trimmed();
}

void NameAfterCaption(QWidget& widget, const QString& caption)
{
    // An unpadded caption is left to Qt's own naming, even when it holds & marks.
    if (padded(caption))
        widget.setAccessibleName(SpokenCaption(caption));
}

void NameMenuAfterCaptions(QMenuBar& bar)
{
    // The factory is installed once per program, on the first call.
    static const bool installed = (QAccessible::installFactory(spokenMenuItem), true);
    Q_UNUSED(installed);
    // Only the actions present now are tagged; items added later stay untagged.
    markPadded(bar.actions());
}

void NameAfterCaptions(QWidget& window)
{
    // The title is used only for a top-level window.
    if (window.isWindow())
        NameAfterCaption(window, window.windowTitle());
    // findChildren searches all descendants, not only direct children.
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        NameAfterCaption(*button, button->text());
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        NameAfterCaption(*box, box->title());
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->textFormat() != Qt::RichText)
            NameAfterCaption(*label, label->text());
}

void LabelFor(QLabel& label, QWidget& control, const QString& name)
{
    label.setBuddy(&control);
    // An explicit name wins. Otherwise the label's caption is used: "&Name:" names the control
    // "Name:".
    control.setAccessibleName(name.isEmpty() ? SpokenCaption(label.text()) : name);
}

} // namespace kestrin
