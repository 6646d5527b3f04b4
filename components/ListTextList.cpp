/*
 * Adapts a ListBox to the store's TextList interface. Every call that changes the rows or the
 * current row runs under a QSignalBlocker, so currentRowChanged fires only for the user's own
 * changes, never for the program's.
 */
#include "components/ListTextList.h"

#include "components/ListBox.h"

#include <QSignalBlocker>

#include <utility>

namespace kestrin {

void ListTextList::clear()
{
    const QSignalBlocker quiet(list);
    list.clear();
}

void ListTextList::add(const std::string& text)
{
    const QSignalBlocker quiet(list);
    list.addText(QString::fromStdString(text));
}

void ListTextList::setTexts(std::vector<std::string> texts)
{
    const QSignalBlocker quiet(list);
    list.setTexts(std::move(texts));
}

int ListTextList::count() const
{
    return list.count();
}

void ListTextList::setCurrentIndex(int index)
{
    const QSignalBlocker quiet(list);
    // An index outside the rows maps to -1. For example, index 5 in a three-row list leaves no row
    // current.
    list.setCurrentRow(index >= 0 && index < list.count() ? index : -1);
}

int ListTextList::currentIndex() const
{
    return list.currentRow();
}

} // namespace kestrin
