#include "components/RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

namespace kestrin {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent),
      group(new QButtonGroup(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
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
    return group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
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
    if (buttons.empty())
        return;
    const int top = QFontMetrics(font()).height() + 1;
    const int left = 8;
    const int rowHeight = (height() - top - 4) / count();
    for (int i = 0; i < count(); ++i)
        buttons[std::size_t(i)]->setGeometry(left, top + i * rowHeight, width() - left - 4, rowHeight);
}

} // namespace kestrin
