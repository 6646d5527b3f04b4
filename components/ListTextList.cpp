#include "components/ListTextList.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace kestrin {

void ListTextList::clear()
{
    const QSignalBlocker quiet(list);
    list.clear();
}

void ListTextList::add(const std::string& text)
{
    const QSignalBlocker quiet(list);
    list.addItem(QString::fromStdString(text));
}

void ListTextList::setTexts(const std::vector<std::string>& texts)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        items.append(QString::fromStdString(text));
    const QSignalBlocker quiet(list);
    list.clear();
    list.addItems(items);
}

int ListTextList::count() const
{
    return list.count();
}

void ListTextList::setCurrentIndex(int index)
{
    const QSignalBlocker quiet(list);
    if (index < 0 || index >= list.count()) {
        list.setCurrentRow(-1);
        list.clearSelection();
        return;
    }
    list.setCurrentRow(index);
}

int ListTextList::currentIndex() const
{
    return list.currentRow();
}

} // namespace kestrin
