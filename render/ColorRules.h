#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QRgb>
#include <climits>

// The colour arithmetic that the applet and the buttons share; the published applet computes the
// same values, so these are exact.

// Lightens (amount > 0) or darkens a colour channel by channel, saturating at 0 and 255.
TColor getColor(TColor color, qint16 amount);

// The per-column step of one channel across a gradient of `steps` columns.
double getIncrement(int from, int to, qint16 steps);

// Fills the columns inset .. width - inset - 1 and rows inset .. height - inset - 1 with a
// left-to-right ramp from `start` towards `end`; the ring outside is left untouched.
void fadeBackground(TColor start, TColor end, QImage& bitmap, qint16 width, qint16 height, qint16 inset);

// The same for a part of the object: pixel (0, 0) of `bitmap` is pixel (originX, originY) of
// the object (a band of rows, or the part of a button that lies on the applet).
void fadeBackground(TColor start, TColor end, QImage& bitmap, qint16 width, qint16 height, qint16 inset,
                    int originY, int originX = 0);

// Black or white per channel: 255 where the channel is below 128, else 0.
TColor contrastColor(TColor color);

// Rounds to the nearest integer, exact halves to the even neighbour. Adding and removing
// 1.5 x 2^52 leaves no fraction bits, so the addition itself rounds (halves to even, the default
// rounding mode); exact for |value| < 2^51 and much cheaper than a library call per column.
inline int roundHalfEven(double value)
{
    constexpr double Shift = 6755399441055744.0;
    if (value > -2251799813685248.0 && value < 2251799813685248.0) {
        const double r = (value + Shift) - Shift;
        return r <= double(INT_MIN) ? INT_MIN : (r >= double(INT_MAX) ? INT_MAX : int(r));
    }
    if (value != value)
        return 0;
    return value < 0 ? INT_MIN : INT_MAX;
}

// The design colour (0x00BBGGRR) as an opaque pixel value.
inline QRgb toRgb(TColor color)
{
    return qRgb(colorRed(color), colorGreen(color), colorBlue(color));
}
