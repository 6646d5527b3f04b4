#include "components/AppIcon.h"

#include "components/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace kestrin {

// The window's icon and the promotional panel show the same picture: it is
// drawn once per size (its font is one more to load at start).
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
    // The day, centred on the paper below the band.
    QPainterPath day;
    day.addText(0, 0, ArialFont(14, true), QStringLiteral("12"));
    const QRectF room(3, 12, 26, 17);
    day.translate(room.center() - day.boundingRect().center());
    p.fillPath(day, kNavy);
}

} // namespace kestrin
