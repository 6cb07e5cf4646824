#include "render/Borders.h"

#include "render/ColorRules.h"
#include "render/Raster.h"

#include <algorithm>
#include <vector>

qint16 bumpAmount(qint32 shading, qint16 width, int ring)
{
    const qint32 product = qint32(qint16(shading)) * qint32(width - ring);
    return qint16(std::clamp<qint32>(product, -32768, 32767));
}

namespace {

// Lines and rectangles in the object's coordinates, drawn into a part that starts at `origin`.

void drawFrame(const TPartCanvas& part, int w, int h, const TBorderStyle& border)
{
    const int bw = border.width;
    const QRgb base = toRgb(border.color);
    const QRgb light = toRgb(getColor(border.color, 70));
    const QRgb dark = toRgb(getColor(border.color, -70));
    const QRgb a = border.raised ? light : dark;
    const QRgb b = border.raised ? dark : light;
    for (int i = 0; i <= bw; ++i)
        part.frame(i, i, w - i, h - i, base);
    part.line(0, 0, w, 0, a);
    part.line(0, 1, 0, h, a);
    part.line(bw + 1, h - bw - 1, w - bw, h - bw - 1, a);
    part.line(w - bw - 1, h - bw - 1, w - bw - 1, bw - 1, a);
    part.line(0, h - 1, w, h - 1, b);
    part.line(w - 1, h - 1, w - 1, 0, b);
    part.line(bw + 1, bw, w - bw - 1, bw, b);
    part.line(bw, bw, bw, h - bw - 1, b);
}

struct TRingShades {
    QRgb a;
    QRgb b;
};

TRingShades ringShades(const TBorderStyle& border, int ring)
{
    const qint16 amount = border.style == 3 ? bumpAmount(border.shading, border.width, ring) : qint16(70);
    const TColor lighter = getColor(border.color, amount);
    const TColor darker = getColor(border.color, qint16(-std::max<int>(amount, -32767)));
    return {toRgb(border.raised ? lighter : darker), toRgb(border.raised ? darker : lighter)};
}

void drawRings(const TPartCanvas& part, int w, int h, const TBorderStyle& border)
{
    const int bw = border.width;
    if (w < 2 * bw || h < 2 * bw) {
        // Rings that overlap: the drawing order decides, line by line.
        for (int i = 0; i < bw; ++i) {
            const TRingShades shade = ringShades(border, i);
            part.line(i, i, w - 1 - i, i, shade.a);
            part.line(i, i, i, h - 1 - i, shade.a);
            part.line(i, h - 1 - i, w - i, h - 1 - i, shade.b);
            part.line(w - 1 - i, i, w - 1 - i, h - 1 - i, shade.b);
        }
        return;
    }
    // Disjoint rings: the four lines of a ring share only the top-left pixel, which both paint in
    // shade A, so the order does not matter and the columns can be painted row by row, which
    // saves walking down the picture once per line.
    std::vector<TRingShades> shades(static_cast<size_t>(bw));
    for (int i = 0; i < bw; ++i) {
        shades[size_t(i)] = ringShades(border, i);
        part.line(i, i, w - 1 - i, i, shades[size_t(i)].a);
        part.line(i, h - 1 - i, w - i, h - 1 - i, shades[size_t(i)].b);
    }
    const TPixels pixels(part.image);
    const int firstRow = std::max(0, part.origin.y());
    const int lastRow = std::min(h - 2, part.origin.y() + pixels.height - 1);
    for (int y = firstRow; y <= lastRow; ++y) {
        QRgb* line = pixels.line(y - part.origin.y());
        const int rings = std::min({y, h - 2 - y, bw - 1});
        for (int i = 0; i <= rings; ++i) {
            const int left = i - part.origin.x();
            if (left >= 0 && left < pixels.width)
                line[left] = shades[size_t(i)].a;
            const int right = w - 1 - i - part.origin.x();
            if (right >= 0 && right < pixels.width)
                line[right] = shades[size_t(i)].b;
        }
    }
}

} // namespace

void drawBorderStyle(QImage& image, int width, int height, const TBorderStyle& border, QPoint origin)
{
    if (border.width <= 0)
        return;
    const TPartCanvas part{image, origin};
    if (border.style == 1)
        drawFrame(part, width, height, border);
    else if (border.style == 2 || border.style == 3)
        drawRings(part, width, height, border);
}
