#pragma once

#include <QWidget>

namespace kestrin {

// A panel framed by two bevels, the outer one around the inner one, each
// raised, lowered or absent and BevelWidth pixels wide; the inside is filled
// with the panel's colour. Child widgets lie inside the bevels' frame.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum Bevel { bvNone, bvLowered, bvRaised };

    explicit BevelPanel(QWidget* parent = nullptr, Bevel outer = bvRaised, Bevel inner = bvNone,
                        int bevelWidth = 1);

    // The inside, within both bevels, in the panel's coordinates.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Bevel outer;
    Bevel inner;
    int bevelWidth;
};

} // namespace kestrin
