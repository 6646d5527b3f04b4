/*
 * A QSpinBox over the full int range. Its validator also lets digit runs too long for int stand as
 * Intermediate, and its fixup turns any text that does not parse into 0. Value reads the number
 * from the text rather than from the spin box's stored value.
 */
#include "components/SpinEdit.h"

#include <QLineEdit>

#include <algorithm>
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
    // Parses the text with the widget's locale instead of calling value(), so a text still being
    // edited counts. Digits beyond the int range fail toInt and give 0.
    const int value = locale().toInt(lineEdit()->text().trimmed(), &ok);
    return ok ? value : 0;
}

QValidator::State TSpinEdit::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // Digits beyond the range are taken as typed; they count as 0.
    const QString text = input.trimmed();
    // The length of a leading sign. The first match wins, with the locale's signs tried before the
    // ASCII ones.
    qsizetype sign = 0;
    for (const QString& s : {locale().negativeSign(), locale().positiveSign(), QStringLiteral("-"), QStringLiteral("+")})
        if (text.startsWith(s)) {
            sign = s.size();
            break;
        }
    // For example, "-99999999999" comes back as Intermediate, while a sign alone, with nothing
    // after it, stays Invalid here.
    if (text.size() > sign && std::all_of(text.begin() + sign, text.end(), [](QChar c) { return c.isDigit(); }))
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

void TSpinEdit::fixup(QString& input) const
{
    bool ok = false;
    // Only the success flag matters, so a text that parses is left untouched.
    locale().toInt(input.trimmed(), &ok);
    if (!ok)
        input = locale().toString(0);
}

} // namespace kestrin
