/*
 * Paints a push button whose frame comes from the style, with a picture drawn at its left edge and
 * the caption centred in the space to the right of the picture.
 */
#include "components/GlyphButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kestrin {

GlyphButton::GlyphButton(const QString& caption, QPixmap glyph, QWidget* parent)
    : QPushButton(caption, parent), glyph(std::move(glyph))
{
}

QPixmap GlyphButton::checkMark()
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 9.5);
    tick.lineTo(7, 14);
    tick.lineTo(15.5, 3.5);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return pixmap;
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With text and icon cleared, the style draws no caption or icon of its own over the custom
    // ones.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);  // frame, bevel and focus only

    const int shift = isDown() ? 1 : 0;  // the face moves when pressed
    // deviceIndependentSize halves a 2x pixmap; an 18x18 glyph in a 30-high button sits at y (30 -
    // 18) / 2 = 6.
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    const QRect glyphRect(QPoint(kGlyphLeft + shift, (height() - glyphSize.height()) / 2 + shift), glyphSize);
    p.drawPixmap(glyphRect, glyph);

    // The text area starts right after the glyph: 2 + 18 - 1 = 19, so at column 20.
    QRect textRect = rect().adjusted(glyphRect.right() + 1, 0, 0, 0).translated(shift, shift);
    p.setFont(font());
    // TextShowMnemonic underlines the letter after an ampersand instead of showing the ampersand.
    p.drawItemText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                   QPalette::ButtonText);
}

} // namespace kestrin
