#pragma once

#include <QLabel>

namespace kestrin {

// A label that acts as a link: it raises clicked when the left mouse button is
// pressed and released over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed = false;
};

} // namespace kestrin
