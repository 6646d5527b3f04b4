#pragma once

#include <QLabel>

namespace kestrin {

// A label that acts as a link: it raises clicked when the left mouse button is
// pressed and released over it, or when it has the keyboard focus and Enter
// or the space bar is pressed. Tab reaches it (a click does not take the
// focus), it shows a dotted frame while it has the focus, and a screen reader
// sees a link it can press.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed = false;
};

} // namespace kestrin
