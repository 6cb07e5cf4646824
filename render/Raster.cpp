/*
 * Clipped pixel primitives for 32-bit images. Straight lines go through paintSpan, which turns the
 * line into a count of steps, clips that count against the image with clipSteps in 64-bit
 * arithmetic and writes every stride-th pixel. frameRect builds its outline from four such lines.
 * fillRect clips first and then fills. ensureSize reallocates only on a change of size or format.
 */
#include "render/Raster.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The range of steps i in [0, length) for which start + i * dir lies in [0, size).
void clipSteps(int start, int dir, int length, int size, long long& first, long long& end)
{
    // Example with dir = -1, start = 7, size = 5, length = 10: first = 3 and end = 8, so x runs
    // from 4 down to 0.
    first = 0;
    end = length;
    if (dir > 0) {
        first = std::max<long long>(first, -(long long)start);
        end = std::min<long long>(end, (long long)size - start);
    } else if (dir < 0) {
        first = std::max<long long>(first, (long long)start - size + 1);
        end = std::min<long long>(end, (long long)start + 1);
    }
}

// Paints the axis-aligned line from (x0, y0) towards (x1, y1), end point excluded, every
// `stride`-th pixel counted from the start point.
void paintSpan(QImage& image, int x0, int y0, int x1, int y1, QRgb color, int stride)
{
    const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    // Diagonal lines draw nothing.
    if (dx != 0 && dy != 0)
        return;
    const int length = dx != 0 ? std::abs(x1 - x0) : std::abs(y1 - y0);
    const TPixels pixels(image);
    const int w = pixels.width;
    const int h = pixels.height;
    long long first = 0;
    long long end = 0;
    if (dy == 0) {
        // A horizontal line on a row outside the image draws nothing; the vertical case checks its
        // column the same way.
        if (y0 < 0 || y0 >= h)
            return;
        clipSteps(x0, dx, length, w, first, end);
    } else {
        if (x0 < 0 || x0 >= w)
            return;
        clipSteps(y0, dy, length, h, first, end);
    }
    // Rounds first up to a multiple of stride so that clipping keeps the dots in step with the
    // start point. With first = 3 and stride 2, first becomes 4.
    first += (stride - first % stride) % stride;
    if (dy == 0) {
        QRgb* line = pixels.line(y0);
        for (long long i = first; i < end; i += stride)
            line[x0 + i * dx] = color;
    } else {
        for (long long i = first; i < end; i += stride)
            pixels.line(int(y0 + i * dy))[x0] = color;
    }
}

} // namespace

void putPixel(QImage& image, int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        rasterLine(image, y)[x] = color;
}

void drawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color)
{
    paintSpan(image, x0, y0, x1, y1, color, 1);
}

void drawDottedLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color)
{
    paintSpan(image, x0, y0, x1, y1, color, 2);
}

void frameRect(QImage& image, int left, int top, int right, int bottom, QRgb color)
{
    if (right <= left || bottom <= top)
        return;
    drawLine(image, left, top, right, top, color);
    // The bottom and right edges sit at bottom - 1 and right - 1 because the rectangle excludes
    // those coordinates. The vertical lines paint the corners again.
    drawLine(image, left, bottom - 1, right, bottom - 1, color);
    drawLine(image, left, top, left, bottom, color);
    drawLine(image, right - 1, top, right - 1, bottom, color);
}

void fillRect(QImage& image, int left, int top, int right, int bottom, QRgb color)
{
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, image.width());
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, image.height());
    if (x1 <= x0 || y1 <= y0)
        return;
    // When the clip covers the whole image, QImage::fill does the work in one call.
    if (x0 == 0 && x1 == image.width() && y0 == 0 && y1 == image.height()) {
        image.fill(color);
        return;
    }
    const TPixels pixels(image);
    for (int y = y0; y < y1; ++y)
        std::fill(pixels.line(y) + x0, pixels.line(y) + x1, color);
}

void ensureSize(QImage& image, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An image of the same size and format keeps its pixels; any other image is replaced by a new
    // white one.
    if (image.width() == width && image.height() == height && image.format() == QImage::Format_RGB32)
        return;
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
}
