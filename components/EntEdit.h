#pragma once

#include <QLineEdit>

namespace kestrin {

// A single-line edit box in which Enter moves the focus on to the next
// control in tab order, as a dialog's next-control request does; the Enter
// character itself is dropped. Every other key is the plain edit box's.
class TEnterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEnterEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kestrin
