#pragma once

#include <QtGlobal>

// A colour as the design files store it: 0x00BBGGRR, red in the low byte.
using TColor = quint32;

constexpr int colorRed(TColor c) { return int(c & 0xFF); }
constexpr int colorGreen(TColor c) { return int((c >> 8) & 0xFF); }
constexpr int colorBlue(TColor c) { return int((c >> 16) & 0xFF); }
constexpr TColor makeColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
