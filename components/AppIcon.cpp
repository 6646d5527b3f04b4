#include "components/AppIcon.h"

#include "components/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmapCache>

namespace kestrin {

// The window's icon and the promotional panel show the same picture: it is
// drawn once per size.
QPixmap KestrinIcon(int size)
{
    const QString key = QStringLiteral("kestrin-icon-%1").arg(size);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        PaintKestrinIcon(p);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void PaintKestrinIcon(QPainter& p)
{
    // The leaf: white paper with a navy rim and a red band at the top.
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 4.5, 27, 25), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(3.5, 5.5, 25, 7));
    // The two rings that hold it.
    p.setBrush(kNavy);
    p.drawEllipse(QRectF(8, 2, 4, 6));
    p.drawEllipse(QRectF(20, 2, 4, 6));
    // The day, "12" in bold strokes, centred on the paper below the band. It
    // is drawn, not set in a font: a font would be one more to load at start
    // and would make the picture depend on the fonts installed.
    QPainterPath one;
    one.moveTo(9.3, 18.1);
    one.lineTo(12.6, 15.9);
    one.moveTo(12.6, 15.5);
    one.lineTo(12.6, 25.0);
    QPainterPath two;
    two.moveTo(15.9, 18.7);
    two.cubicTo(15.9, 16.5, 17.5, 15.5, 19.4, 15.5);
    two.cubicTo(21.3, 15.5, 22.8, 16.6, 22.8, 18.4);
    two.cubicTo(22.8, 20.9, 16.2, 21.4, 16.2, 23.9);
    two.lineTo(23.2, 23.9);
    QPainterPathStroker stroker;
    stroker.setWidth(2.4);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QPainterPath day = stroker.createStroke(one).united(stroker.createStroke(two));
    const QRectF room(3, 12, 26, 17);
    day.translate(room.center() - day.boundingRect().center());
    p.fillPath(day, kNavy);
}

} // namespace kestrin
