#include "components/SpinEdit.h"

#include <QLineEdit>

#include <limits>

namespace kestrin {

TSpinEdit::TSpinEdit(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setSingleStep(1);
}

int TSpinEdit::Value() const
{
    bool ok = false;
    const int value = locale().toInt(lineEdit()->text().trimmed(), &ok);
    return ok ? value : 0;
}

void TSpinEdit::fixup(QString& input) const
{
    bool ok = false;
    locale().toInt(input.trimmed(), &ok);
    if (!ok)
        input = locale().toString(0);
}

} // namespace kestrin
