#pragma once

#include <QSpinBox>

namespace kestrin {

// A spin edit without bounds: any signed 32-bit value, step 1. Its value is
// whatever whole number the text shows; a text that is not one (cleared, a
// lone minus sign, a number beyond the signed 32-bit range) counts as 0, also
// when the edit loses focus, instead of quietly going back to the previous
// value. Any run of digits can be typed: a number too large is never cut.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The number the text shows now, or 0 when it shows none.
    int Value() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace kestrin
