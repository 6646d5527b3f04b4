#include "components/Spoken.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace kestrin {

QString SpokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i;  // "&x" reads as "x", "&&" as "&", a final "&" as nothing
            if (i == caption.size())
                break;
        }
        spoken += caption[i];
    }
    return spoken.trimmed();
}

void NameAfterCaption(QWidget& widget, const QString& caption)
{
    if (!caption.isEmpty() && (caption.front().isSpace() || caption.back().isSpace()))
        widget.setAccessibleName(SpokenCaption(caption));
}

void NameAfterCaptions(QWidget& window)
{
    if (window.isWindow())
        NameAfterCaption(window, window.windowTitle());
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        NameAfterCaption(*button, button->text());
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        NameAfterCaption(*box, box->title());
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->textFormat() != Qt::RichText)
            NameAfterCaption(*label, label->text());
}

void LabelFor(QLabel& label, QWidget& control, const QString& name)
{
    label.setBuddy(&control);
    control.setAccessibleName(name.isEmpty() ? SpokenCaption(label.text()) : name);
}

} // namespace kestrin
