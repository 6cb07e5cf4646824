#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// Direct pixel primitives on 32-bit images (Format_RGB32 or Format_ARGB32), clipped to the image.
// They follow the canvas rules of the design: a line from A to B paints A but not B, and a
// rectangle includes its left and top edges and excludes its right and bottom edges.

// The pixels of a 32-bit image, taken once per drawing call: QImage::scanLine checks for sharing
// on every call, which costs more than the pixel write itself.
struct TPixels {
    explicit TPixels(QImage& image)
        : bits(image.isNull() ? nullptr : reinterpret_cast<QRgb*>(image.bits())),
          stride(image.bytesPerLine() / qsizetype(sizeof(QRgb))), width(image.width()), height(image.height())
    {
    }
    QRgb* line(int y) const { return bits + y * stride; }

    QRgb* bits;
    qsizetype stride;
    int width;
    int height;
};

inline QRgb* rasterLine(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

void putPixel(QImage& image, int x, int y, QRgb color);

// A horizontal or vertical line from (x0, y0) towards (x1, y1), end point excluded. Lines that
// are neither are not used by the painters and draw nothing.
void drawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color);

// The same line, painting only every other pixel counted from its start point.
void drawDottedLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color);

// The one-pixel outline of the rectangle (left, top)-(right, bottom).
void frameRect(QImage& image, int left, int top, int right, int bottom, QRgb color);

// A picture that holds part of a larger one, from `origin` on: lines are given in the larger
// picture's coordinates and drawn shifted into this one.
struct TPartCanvas {
    QImage& image;
    QPoint origin;

    void line(int x0, int y0, int x1, int y1, QRgb c) const
    {
        drawLine(image, x0 - origin.x(), y0 - origin.y(), x1 - origin.x(), y1 - origin.y(), c);
    }
    void dotted(int x0, int y0, int x1, int y1, QRgb c) const
    {
        drawDottedLine(image, x0 - origin.x(), y0 - origin.y(), x1 - origin.x(), y1 - origin.y(), c);
    }
    void frame(int left, int top, int right, int bottom, QRgb c) const
    {
        frameRect(image, left - origin.x(), top - origin.y(), right - origin.x(), bottom - origin.y(), c);
    }
};

// The rectangle (left, top)-(right, bottom), filled.
void fillRect(QImage& image, int left, int top, int right, int bottom, QRgb color);

// Makes `image` a 32-bit image of the given size; a new or resized image starts white.
void ensureSize(QImage& image, int width, int height);
