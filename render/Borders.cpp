#include "render/Borders.h"

#include "render/ColorRules.h"
#include "render/Raster.h"

#include <algorithm>

qint16 bumpAmount(qint32 shading, qint16 width, int ring)
{
    const qint32 product = qint32(qint16(shading)) * qint32(width - ring);
    return qint16(std::clamp<qint32>(product, -32768, 32767));
}

namespace {

void drawFrame(QImage& image, int w, int h, const TBorderStyle& border)
{
    const int bw = border.width;
    const QRgb base = toRgb(border.color);
    const QRgb light = toRgb(getColor(border.color, 70));
    const QRgb dark = toRgb(getColor(border.color, -70));
    const QRgb a = border.raised ? light : dark;
    const QRgb b = border.raised ? dark : light;
    for (int i = 0; i <= bw; ++i)
        frameRect(image, i, i, w - i, h - i, base);
    drawLine(image, 0, 0, w, 0, a);
    drawLine(image, 0, 1, 0, h, a);
    drawLine(image, bw + 1, h - bw - 1, w - bw, h - bw - 1, a);
    drawLine(image, w - bw - 1, h - bw - 1, w - bw - 1, bw - 1, a);
    drawLine(image, 0, h - 1, w, h - 1, b);
    drawLine(image, w - 1, h - 1, w - 1, 0, b);
    drawLine(image, bw + 1, bw, w - bw - 1, bw, b);
    drawLine(image, bw, bw, bw, h - bw - 1, b);
}

void drawRings(QImage& image, int w, int h, const TBorderStyle& border)
{
    const int bw = border.width;
    for (int i = 0; i < bw; ++i) {
        const qint16 amount = border.style == 3 ? bumpAmount(border.shading, border.width, i) : qint16(70);
        const TColor lighter = getColor(border.color, amount);
        const TColor darker = getColor(border.color, qint16(-std::max<int>(amount, -32767)));
        const QRgb a = toRgb(border.raised ? lighter : darker);
        const QRgb b = toRgb(border.raised ? darker : lighter);
        drawLine(image, i, i, w - 1 - i, i, a);
        drawLine(image, i, i, i, h - 1 - i, a);
        drawLine(image, i, h - 1 - i, w - i, h - 1 - i, b);
        drawLine(image, w - 1 - i, i, w - 1 - i, h - 1 - i, b);
    }
}

} // namespace

void drawBorderStyle(QImage& image, int width, int height, const TBorderStyle& border)
{
    if (border.width <= 0)
        return;
    if (border.style == 1)
        drawFrame(image, width, height, border);
    else if (border.style == 2 || border.style == 3)
        drawRings(image, width, height, border);
}
