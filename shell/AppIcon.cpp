#include "shell/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QLinearGradient barGradient(const QRectF& bar, QColor top, QColor bottom)
{
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The drawing on a 64 x 64 canvas, as tools/install/quellmark.svg holds it.
QPixmap drawn(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 64.0, side / 64.0);
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb8), 2));
    p.setBrush(QColor(0xee, 0xf2, 0xf7));
    p.drawRoundedRect(QRectF(4, 6, 56, 52), 6, 6);
    p.setPen(Qt::NoPen);
    const QColor barTop(0x3f, 0x6e, 0xa3), barBottom(0x1b, 0x31, 0x50);
    for (const qreal y : {13.0, 27.0, 41.0}) {
        const QRectF bar(10, y, 44, 10);
        p.setBrush(y == 27.0 ? barGradient(bar, QColor(0xff, 0xb0, 0x61), QColor(0xd9, 0x60, 0x0c))
                             : barGradient(bar, barTop, barBottom));
        p.drawRoundedRect(bar, 3, 3);
    }
    QPainterPath pointer;
    pointer.moveTo(38, 30);
    pointer.lineTo(38, 48);
    pointer.lineTo(42.5, 44);
    pointer.lineTo(45.5, 51);
    pointer.lineTo(48.5, 49.7);
    pointer.lineTo(45.6, 42.8);
    pointer.lineTo(51.5, 42.5);
    pointer.closeSubpath();
    QPen outline(QColor(0x20, 0x20, 0x20), 1.5);
    outline.setJoinStyle(Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawPath(pointer);
    return pixmap;
}

} // namespace

QIcon designerIcon()
{
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawn(side));
    return icon;
}
