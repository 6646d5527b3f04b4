/*
 * Puts caption buttons in a menu bar's top-right corner and builds the menu-bar context menu from
 * ordered actions; two lists of (key, pointer) pairs mirror the layout and the menu order.
 */
#include "components/CaptionButtons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace kestrin {

CaptionButtons::CaptionButtons(QMenuBar* bar)
    : QObject(bar), bar(bar), corner(new QWidget(bar)), row(new QHBoxLayout(corner)),
      contextMenu(new QMenu(bar))
{
    // The corner widget, its row layout and the menu are children of the bar, and so is this
    // object, so all go with the bar.
    row->setContentsMargins(0, 0, 2, 0);
    row->setSpacing(SeparatorWidth);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, &CaptionButtons::showMenu);
}

void CaptionButtons::addButton(QToolButton* button, int order)
{
    // The first entry with a larger order is the insertion point, so a button with an order
    // already present goes after the ones already there.
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [order](const auto& b) { return b.first > order; });
    // The list mirrors the row, so its index is the layout position too.
    const int index = int(at - buttons.begin());
    buttons.insert(at, {order, button});
    row->insertWidget(index, button);
    // The corner widget's size is read when it is set; set it again to grow.
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    corner->show();
}

void CaptionButtons::addMenuEntry(QAction* action, int position)
{
    auto at = std::find_if(entries.begin(), entries.end(),
                           [position](const auto& e) { return e.first > position; });
    entries.insert(at, {position, action});
    // The menu is rebuilt from the list every time, so entries come out sorted; every entry, the
    // last too, gets a separator after it.
    contextMenu->clear();
    for (const auto& e : entries) {
        contextMenu->addAction(e.second);
        contextMenu->addSeparator();
    }
}

void CaptionButtons::showMenu(const QPoint& pos)
{
    // The request position is in the bar's coordinates; popup needs screen ones.
    contextMenu->popup(bar->mapToGlobal(pos));
}

} // namespace kestrin
