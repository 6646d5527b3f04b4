#include "components/ListBox.h"

#include <QStyledItemDelegate>

#include <algorithm>

namespace kestrin {

// Every item is as wide as the extent: the view's contents, and so its
// horizontal scroll range, follow the extent the program set and not the
// widths of the texts.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height(height) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {width, height};
    }

    int height;
    int width = 0;
};

ListBox::ListBox(int itemHeight, QWidget* parent)
    : QListWidget(parent), delegate(new ListBoxDelegate(itemHeight, this))
{
    setItemDelegate(delegate);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ListBox::setHorizontalExtent(int pixels)
{
    delegate->width = std::max(0, pixels);
    doItemsLayout();
}

int ListBox::horizontalExtent() const
{
    return delegate->width;
}

} // namespace kestrin
