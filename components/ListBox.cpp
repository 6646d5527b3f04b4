#include "components/ListBox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QHash>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>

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

    // An item as the style draws a text-only item (its background, the text
    // on one line, the focus frame), without the style's general layout of
    // check box, icon and text, which measures each text twice per paint.
    void paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const override
    {
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        if (option.features & ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate)
            || option.state & QStyle::State_Editing) {
            QStyledItemDelegate::paint(painter, given, index);
            return;
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setClipRect(option.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
        QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (!option.text.isEmpty()) {
            const bool selected = option.state & QStyle::State_Selected;
            painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(option.font);
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
            const Qt::Alignment alignment = QStyle::visualAlignment(option.direction, option.displayAlignment);
            painter->setLayoutDirection(option.direction);
            painter->drawText(room, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, option.text);
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup focusGroup =
                option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            focus.backgroundColor = option.palette.color(
                focusGroup, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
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

int ListBox::widestItemWidth() const
{
    // Laying out each text would cost more than painting the whole window
    // for a few hundred items; the advance of each character is looked up
    // once instead.
    const QFontMetricsF metrics(font());
    std::array<qreal, 256> latin1;
    latin1.fill(-1);
    QHash<char16_t, qreal> others;
    qreal widest = 0;
    for (int row = 0; row < count(); ++row) {
        qreal width = 0;
        for (const QChar c : item(row)->text()) {
            const char16_t code = c.unicode();
            qreal& known = code < latin1.size() ? latin1[code] : others.insert(code, -1).value();
            if (known < 0)
                known = metrics.horizontalAdvance(c);
            width += known;
        }
        widest = std::max(widest, width);
    }
    return qRound(widest);
}

} // namespace kestrin
