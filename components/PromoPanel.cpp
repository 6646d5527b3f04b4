/*
 * Builds a raised white panel. It holds a 32-pixel icon at the top-left and a column of six
 * translatable labels. Each label gets a fixed geometry instead of a place in a layout, so the
 * panel does not grow to fit them.
 */
#include "components/PromoPanel.h"

#include "components/AppIcon.h"
#include "components/Look.h"

#include <QLabel>

namespace kestrin {

PromoPanel::PromoPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Only the panel's Window role changes, and autoFillBackground paints it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* icon = new QLabel(this);
    icon->setPixmap(KestrinIcon(32));
    icon->setGeometry(2, 2, 32, 32);

    struct Line {
        const char* text;
        bool bold;
        QColor colour;
    };
    // QT_TR_NOOP only marks the strings for translation; tr translates them when each label is
    // created.
    const Line lines[] = {
        {QT_TR_NOOP("KESTRIN EDITOR"), true, kNavy},
        {QT_TR_NOOP("This program is free"), false, Qt::black},
        {QT_TR_NOOP("With the compliments of"), true, kNavy},
        {QT_TR_NOOP("Ardwell"), true, kNavy},
        {QT_TR_NOOP("Tel. (907) 555-0142"), true, kNavy},
        {QT_TR_NOOP("Custom software on request"), true, kNavy},
    };
    int top = 6;
    for (const Line& line : lines) {
        auto* label = new QLabel(tr(line.text), this);
        label->setFont(ArialFont(kPt8, line.bold));
        // SetTextColour gives the label a button-face Window colour, but a label does not fill its
        // background by default, so the panel's white shows through.
        SetTextColour(*label, line.colour);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // Rows are 16 pixels apart starting at 6, each 15 high, so the sixth ends at 6 + 5 × 16 +
        // 15 = 101.
        label->setGeometry(2, top, 179, 15);
        top += 16;
    }
}

} // namespace kestrin
