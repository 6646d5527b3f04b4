#include "components/ListBox.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <utility>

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

// The rows: selectable, not editable, not draggable; texts in UTF-8.
class ListBoxTexts : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
            || index.parent().isValid() || index.row() < 0 || index.row() >= count())
            return {};
        if (role == Qt::DisplayRole)
            return text(index.row());
        if (role == Qt::AccessibleTextRole) {
            const QString spokenText = spoken ? spoken(index.row()) : QString();
            return spokenText.isEmpty() ? QVariant() : QVariant(spokenText);
        }
        // Made when asked for, as the user rests the mouse on the row.
        const QString tip = toolTip ? toolTip(index.row()) : QString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    int count() const { return static_cast<int>(texts.size()); }
    QString text(int row) const { return QString::fromStdString(texts[static_cast<std::size_t>(row)]); }

    // Returns whether the rows stayed: only their texts changed, and the
    // list box then repaints them itself. A change signal would make the view
    // lay out every row again, which a row's height, the same for every row
    // and text, never needs.
    bool replace(std::vector<std::string> replacement)
    {
        if (replacement.size() == texts.size()) {
            texts.swap(replacement);
            return true;
        }
        beginResetModel();
        texts.swap(replacement);
        endResetModel();
        return false;
    }

    void append(std::string text)
    {
        const int row = count();
        beginInsertRows({}, row, row);
        texts.push_back(std::move(text));
        endInsertRows();
    }

    std::vector<std::string> texts;
    std::function<QString(int row)> toolTip;
    std::function<QString(int row)> spoken;
};

ListBox::ListBox(int itemHeight, QWidget* parent)
    : QListView(parent), texts(new ListBoxTexts(this)), delegate(new ListBoxDelegate(itemHeight, this))
{
    setModel(texts);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.isValid() != previous.isValid())
                    viewport()->update();  // the focus frame moves between the list and a row
                emit currentRowChanged(current.isValid() ? current.row() : -1);
            });
    setItemDelegate(delegate);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListBox::count() const
{
    return texts->count();
}

QString ListBox::text(int row) const
{
    return row >= 0 && row < texts->count() ? texts->text(row) : QString();
}

int ListBox::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListBox::setCurrentRow(int row)
{
    const QModelIndex index = texts->index(row);  // invalid for a row that does not exist
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (!index.isValid())
        selectionModel()->clearSelection();
}

void ListBox::setTexts(std::vector<std::string> replacement)
{
    selectionModel()->clear();
    if (texts->replace(std::move(replacement)))
        viewport()->update();
}

void ListBox::addText(const QString& text)
{
    texts->append(text.toStdString());
}

void ListBox::clear()
{
    setTexts({});
}

void ListBox::setToolTips(std::function<QString(int row)> toolTip)
{
    texts->toolTip = std::move(toolTip);
}

void ListBox::setSpokenTexts(std::function<QString(int row)> spoken)
{
    texts->spoken = std::move(spoken);
}

void ListBox::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!hasFocus())
        return;
    const QModelIndex current = currentIndex();
    QRect frame = current.isValid() ? visualRect(current) : viewport()->rect();
    frame = frame.intersected(viewport()->rect()).adjusted(0, 0, -1, -1);
    if (frame.isEmpty())
        return;
    const bool selected = current.isValid() && selectionModel()->isSelected(current);
    const QPalette::ColorGroup group = isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
    painter.drawRect(frame);
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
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
    const auto advance = [&](char16_t code) {
        qreal& known = code < latin1.size() ? latin1[code] : others.insert(code, -1).value();
        if (known < 0)
            known = metrics.horizontalAdvance(QChar(code));
        return known;
    };
    qreal widest = 0;
    for (const std::string& text : texts->texts) {
        qreal width = 0;
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            for (const char c : text)
                width += advance(static_cast<char16_t>(c));
        } else {
            for (const QChar c : QString::fromStdString(text))
                width += advance(c.unicode());
        }
        widest = std::max(widest, width);
    }
    return qRound(widest);
}

} // namespace kestrin
