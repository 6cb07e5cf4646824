/*
 * Draws the program icon with QPainter instead of loading an image file. A single drawing routine
 * on a 64 x 64 canvas is scaled into whatever rectangle is asked for. A QIconEngine subclass calls
 * it only on demand, centres a square in non-square rectangles and keeps one pixmap per side
 * length, so each size is painted once.
 */
#include "shell/AppIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace {

QLinearGradient barGradient(const QRectF& bar, QColor top, QColor bottom)
{
    // The gradient runs vertically, from the bar's top edge to its bottom edge.
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// The drawing on a 64 x 64 canvas, as tools/install/quellmark.svg holds it, scaled into `target`.
void draw(QPainter& p, const QRectF& target)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(target.topLeft());
    // Maps the 64-unit canvas onto the target, so a 32-pixel target halves every coordinate and
    // pen width.
    p.scale(target.width() / 64.0, target.height() / 64.0);
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb8), 2));
    p.setBrush(QColor(0xee, 0xf2, 0xf7));
    p.drawRoundedRect(QRectF(4, 6, 56, 52), 6, 6);
    p.setPen(Qt::NoPen);
    const QColor barTop(0x3f, 0x6e, 0xa3), barBottom(0x1b, 0x31, 0x50);
    for (const qreal y : {13.0, 27.0, 41.0}) {
        const QRectF bar(10, y, 44, 10);
        // The middle bar gets its own gradient; the exact comparison matches because y is taken
        // from the same literals.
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
    // Restoring undoes the pen, brush, render hint and transform, so the caller's painter is left
    // as it was.
    p.restore();
}

// Paints the icon at the size asked for, when it is asked for: painting every size at start-up
// cost as much as laying out a tab page, and most sizes are never shown.
class TDrawnIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // A non-square rectangle gets the largest centred square: 40 x 32 at (0, 0) draws into (4,
        // 0, 32, 32).
        const int side = std::min(rect.width(), rect.height());
        draw(*painter, QRectF(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                              side, side));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The side is at least 1, so an empty size still yields a pixmap; sizes with the same
        // shorter side share one cache entry.
        const int side = std::max(1, std::min(size.width(), size.height()));
        if (const auto found = m_pixmaps.constFind(side); found != m_pixmaps.cend())
            return *found;
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(0, 0, side, side), mode, state);
        p.end();
        // The cache belongs to this engine, and clone copies it along with the engine.
        m_pixmaps.insert(side, pixmap);
        return pixmap;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // These are the sizes reported to Qt; pixmap paints any size asked for, not only these.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("TDrawnIconEngine"); }

private:
    QHash<int, QPixmap> m_pixmaps;
};

} // namespace

QIcon designerIcon()
{
    return QIcon(new TDrawnIconEngine);
}
