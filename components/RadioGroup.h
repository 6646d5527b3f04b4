#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace kestrin {

// A captioned box of radio buttons of which at most one is chosen, filled
// with the button face colour so it reads the same on any background. The
// items are spread evenly down the box below its caption.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The chosen item's index, or -1 when none is chosen.
    int ItemIndex() const;
    // Chooses the item at index; -1 (or any index outside the items) clears
    // the choice.
    void setItemIndex(int index);
    int count() const { return int(buttons.size()); }
    QRadioButton* button(int index) const { return buttons.at(std::size_t(index)); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QButtonGroup* group;
    std::vector<QRadioButton*> buttons;
};

} // namespace kestrin
