#pragma once

#include <QList>
#include <QObject>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace kestrin {

// The home of a window's caption buttons. The window manager owns the title
// bar here, so the buttons sit at the right end of the window's menu bar, and
// their menu entries go into the menu that a right click on the menu bar opens.
class CaptionButtons : public QObject {
    Q_OBJECT
public:
    explicit CaptionButtons(QMenuBar* bar);

    QMenuBar* menuBar() const { return bar; }
    QMenu* menu() const { return contextMenu; }

    // Places a button among the others by its order (lowest leftmost).
    void addButton(QToolButton* button, int order);
    // Adds a menu entry by its position (lowest first), with a separator after it.
    void addMenuEntry(QAction* action, int position);

    // Space between two buttons, in pixels.
    static constexpr int SeparatorWidth = 4;

private:
    void showMenu(const QPoint& pos);

    QMenuBar* bar;
    QWidget* corner;
    QHBoxLayout* row;
    QMenu* contextMenu;
    QList<QPair<int, QToolButton*>> buttons;
    QList<QPair<int, QAction*>> entries;
};

} // namespace kestrin
