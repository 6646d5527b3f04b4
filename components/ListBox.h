#pragma once

#include <QListWidget>

namespace kestrin {

class ListBoxDelegate;

// A list box of one-line texts with a fixed item height and a horizontal
// scroll extent that the program sets (0: no sideways scrolling), like the
// list boxes the windows were laid out for. Texts are never elided; what
// does not fit is cut at the edge of the extent or of the list.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(int itemHeight, QWidget* parent = nullptr);

    // The width in pixels the list scrolls sideways to show.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const;

    // The width in pixels of the widest item text in the list's font: the
    // sum of its characters' advances, as the window system measures a text
    // for a list's extent. Kerning, left out, would narrow a text by a pixel
    // or two at most.
    int widestItemWidth() const;

private:
    ListBoxDelegate* delegate;
};

} // namespace kestrin
