#pragma once

#include <QListView>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kestrin {

class ListBoxDelegate;
class ListBoxTexts;

// A list box of one-line texts with a fixed item height and a horizontal
// scroll extent that the program sets (0: no sideways scrolling), like the
// list boxes the windows were laid out for. Texts are never elided; what
// does not fit is cut at the edge of the extent or of the list.
//
// The rows keep their texts as they are given, in UTF-8; a text becomes a
// QString only when it is shown or asked for, so refilling the list converts
// nothing. The current row is the selected one (single selection), as in a
// list box.
class ListBox : public QListView {
    Q_OBJECT
public:
    ListBox(int itemHeight, QWidget* parent = nullptr);

    int count() const;
    // The text of a row; empty for a row that does not exist.
    QString text(int row) const;
    // The current row, -1 for none.
    int currentRow() const;
    // Makes row current and the only one selected; -1 (or a row that does not
    // exist) leaves no row current and none selected.
    void setCurrentRow(int row);

    // Replaces all texts. As many texts as rows (a sort) only repaint the
    // rows; another number of rows lays the list out again. Either way no row
    // is current or selected afterwards.
    void setTexts(std::vector<std::string> texts);
    void addText(const QString& text);
    void clear();

    // The tooltip of a row: asked for when the tooltip is about to show, not
    // when the texts are set, so a refill costs nothing more. An empty text
    // (or no function, as at first) shows no tooltip.
    void setToolTips(std::function<QString(int row)> toolTip);

    // What a screen reader reads for a row, in place of its text; an empty
    // text (or no function, as at first) reads the row's text.
    void setSpokenTexts(std::function<QString(int row)> spoken);

    // The width in pixels the list scrolls sideways to show.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const;

    // The width in pixels of the widest item text in the list's font: the
    // sum of its characters' advances, as the window system measures a text
    // for a list's extent. Kerning, left out, would narrow a text by a pixel
    // or two at most.
    int widestItemWidth() const;

protected:
    // While the list has the keyboard focus, a dotted frame marks the current
    // row, or the whole list when no row is current, in the colour of the
    // text it stands on.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    // The current row changed, by the user or by setCurrentRow.
    void currentRowChanged(int row);

private:
    ListBoxTexts* texts;
    ListBoxDelegate* delegate;
};

} // namespace kestrin
