#pragma once

#include "store/TextList.h"

namespace kestrin {

class ListBox;

// Lets the store fill a window's list box. Selecting through this adapter is
// the program's doing, not the user's, so it raises no selection signals.
class ListTextList : public TextList {
public:
    explicit ListTextList(ListBox& list) : list(list) {}

    void clear() override;
    void add(const std::string& text) override;
    // All rows in one step (see ListBox::setTexts).
    void setTexts(std::vector<std::string> texts) override;
    int count() const override;
    void setCurrentIndex(int index) override;
    int currentIndex() const override;

private:
    ListBox& list;
};

} // namespace kestrin
