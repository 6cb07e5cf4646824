/*
 * Colour arithmetic shared by the applet and its buttons: channel-wise lightening or darkening
 * that saturates, a left-to-right gradient fill, and a black-or-white contrast colour. The
 * gradient takes a per-column step from getIncrement and rounds it with roundHalfEven. It then
 * clips the design rectangle to the part of the object the bitmap covers before writing the rows.
 */
#include "render/ColorRules.h"

#include "render/Raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

TColor getColor(TColor color, qint16 amount)
{
    return makeColor(clampChannel(colorRed(color) + amount), clampChannel(colorGreen(color) + amount),
                     clampChannel(colorBlue(color) + amount));
}

// A step count of zero gives the whole difference as a single step, and equal ends give 0 whatever
// the count.
double getIncrement(int from, int to, qint16 steps)
{
    const int d = to - from;
    if (d != 0 && steps != 0)
        return double(d) / double(steps);
    return double(d);
}

void fadeBackground(TColor start, TColor end, QImage& bitmap, qint16 width, qint16 height, qint16 inset)
{
    fadeBackground(start, end, bitmap, width, height, inset, 0);
}

void fadeBackground(TColor start, TColor end, QImage& bitmap, qint16 width, qint16 height, qint16 inset,
                    int originY, int originX)
{
    // The column count is truncated to qint16 before it becomes the divisor for all three
    // channels.
    const int steps = qint16(width - 2 * inset);
    const double incR = getIncrement(colorRed(start), colorRed(end), qint16(steps));
    const double incG = getIncrement(colorGreen(start), colorGreen(end), qint16(steps));
    const double incB = getIncrement(colorBlue(start), colorBlue(end), qint16(steps));
    const int firstX = inset;
    const int lastX = width - inset - 1;
    if (lastX < firstX)
        return;
    // One colour per column, computed once and then copied down every row of the inner rectangle.
    const int x0 = std::max(firstX, originX);
    // x0..x1 are object columns and y0..y1 are bitmap rows: the inner rectangle shifted by the
    // origin and clipped to the bitmap's size.
    const int x1 = std::min(lastX, originX + bitmap.width() - 1);
    const int y0 = std::max(int(inset) - originY, 0);
    const int y1 = std::min(height - inset - 1 - originY, bitmap.height() - 1);
    if (x1 < x0 || y1 < y0)
        return;
    std::vector<QRgb> row(size_t(x1 - x0 + 1));
    for (int x = x0; x <= x1; ++x) {
        // The ramp is indexed by the object column itself, not counted from inset. For red 0 to
        // 100, width 12 and inset 1, steps is 10 and incR is 10, so column 1 gets 10 and column 10
        // (lastX) gets 100.
        const int r = clampChannel(roundHalfEven(x * incR) + colorRed(start));
        const int g = clampChannel(roundHalfEven(x * incG) + colorGreen(start));
        const int b = clampChannel(roundHalfEven(x * incB) + colorBlue(start));
        row[size_t(x - x0)] = qRgb(r, g, b);
    }
    const TPixels pixels(bitmap);
    for (int y = y0; y <= y1; ++y)
        std::copy(row.begin(), row.end(), pixels.line(y) + (x0 - originX));
}

TColor contrastColor(TColor color)
{
    // 128 - c is positive only when c is below 128: c = 127 gives 255, c = 128 gives 0.
    auto channel = [](int c) { return std::min(255, std::max(0, 128 - c)) > 0 ? 255 : 0; };
    return makeColor(channel(colorRed(color)), channel(colorGreen(color)), channel(colorBlue(color)));
}
