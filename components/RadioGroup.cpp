/*
 * Builds a group box of radio buttons held in a QButtonGroup whose ids equal their indices, so
 * checkedId gives the chosen index directly. resizeEvent places the buttons by hand instead of a
 * layout.
 */
#include "components/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace kestrin {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent),
      group(new QButtonGroup(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Window takes the Button colour, which autoFillBackground paints, so the box shows the button
    // face over any parent.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        group->addButton(b, i);
        buttons.push_back(b);
    }
}

int TRadioGroup::ItemIndex() const
{
    // checkedId gives -1 when no button is checked.
    return group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    // An index outside the items, such as 3 for three items, goes on to the clearing path below.
    if (index >= 0 && index < count()) {
        buttons[std::size_t(index)]->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button go; lift that for a moment.
    group->setExclusive(false);
    for (QRadioButton* b : buttons)
        b->setChecked(false);
    group->setExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // With no buttons, the division below would divide by zero.
    if (buttons.empty())
        return;
    // Evenly down the inside of the frame, below the caption.
    const QRect inside = contentsRect().adjusted(6, 0, -2, 0);
    // Integer division. For example, 50 pixels inside for 3 items gives rows of 16 with 2 pixels
    // left over, and 1 of those goes above the rows to centre them.
    const int rowHeight = inside.height() / count();
    const int top = inside.top() + (inside.height() - rowHeight * count()) / 2;
    for (int i = 0; i < count(); ++i)
        buttons[std::size_t(i)]->setGeometry(inside.left(), top + i * rowHeight, inside.width(), rowHeight);
}

} // namespace kestrin
