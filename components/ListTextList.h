#pragma once

#include "store/TextList.h"

class QListWidget;

namespace kestrin {

// Lets the store fill a window's list box. Selecting through this adapter is
// the program's doing, not the user's, so it raises no selection signals.
class ListTextList : public TextList {
public:
    explicit ListTextList(QListWidget& list) : list(list) {}

    void clear() override;
    void add(const std::string& text) override;
    // One insertion of all rows, with one layout of the list.
    void setTexts(const std::vector<std::string>& texts) override;
    int count() const override;
    void setCurrentIndex(int index) override;
    int currentIndex() const override;

private:
    QListWidget& list;
};

} // namespace kestrin
