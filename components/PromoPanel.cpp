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
    const Line lines[] = {
        {"KESTRIN EDITOR", true, kNavy},
        {"This program is free", false, Qt::black},
        {"With the compliments of", true, kNavy},
        {"Ardwell", true, kNavy},
        {"Tel. (907) 555-0142", true, kNavy},
        {"Custom software on request", true, kNavy},
    };
    int top = 6;
    for (const Line& line : lines) {
        auto* label = new QLabel(QString::fromUtf8(line.text), this);
        label->setFont(ArialFont(kPt8, line.bold));
        SetTextColour(*label, line.colour);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setGeometry(2, top, 179, 15);
        top += 16;
    }
}

} // namespace kestrin
