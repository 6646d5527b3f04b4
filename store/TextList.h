#pragma once

#include <string>
#include <vector>

namespace kestrin {

// A list of texts given by the caller (the main window's name or date list,
// or a vector in tests). Texts are UTF-8.
class TextList {
public:
    virtual ~TextList() = default;
    virtual void clear() = 0;
    virtual void add(const std::string& text) = 0;
    // Replaces every item by texts, in one step where the list can; a list
    // may keep the texts themselves.
    virtual void setTexts(std::vector<std::string> texts)
    {
        clear();
        for (const std::string& text : texts)
            add(text);
    }
    virtual int count() const = 0;
    // Selects the item at index, or nothing for -1.
    virtual void setCurrentIndex(int index) = 0;
    virtual int currentIndex() const = 0;
};

} // namespace kestrin
