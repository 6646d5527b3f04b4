#pragma once

#include "store/TextList.h"

#include <string>
#include <vector>

namespace kestrin::test {

// A TextList kept in a vector, so tests can read what a window would show.
class VectorTextList : public TextList {
public:
    void clear() override { items.clear(); current = -1; }
    void add(const std::string& text) override { items.push_back(text); }
    int count() const override { return static_cast<int>(items.size()); }
    void setCurrentIndex(int index) override { current = index; }
    int currentIndex() const override { return current; }

    std::vector<std::string> items;
    int current = -1;
};

} // namespace kestrin::test
