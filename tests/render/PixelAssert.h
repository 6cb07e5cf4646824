/*
 * Pixel helpers for gtest: colour conversions, plus AssertionResult checks whose failure message
 * names the first differing pixel and both colours. Both checks force alpha to 255 on each side
 * before comparing, so they compare RGB only, and images that differ only in transparency count as
 * equal.
 */
#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// Pixel checks that name the first differing pixel and both colours.

inline QString describeRgb(QRgb c)
{
    // Alpha is left out, matching comparisons that ignore it.
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

inline QRgb rgbOf(TColor c)
{
    return qRgb(colorRed(c), colorGreen(c), colorBlue(c));
}

inline QRgb grey(int level)
{
    return qRgb(level, level, level);
}

inline ::testing::AssertionResult imagesEqual(const QImage& actual, const QImage& expected)
{
    // A size mismatch is reported before any pixel is compared, so pixel() is never read outside
    // either image.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                             << ", expected " << expected.width() << "x" << expected.height();
    // Row-major scan, so the reported difference is the one with the lowest y, then the lowest x.
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) | 0xFF000000u;
            const QRgb e = expected.pixel(x, y) | 0xFF000000u;
            if (a != e)
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): " << qPrintable(describeRgb(a))
                       << ", expected " << qPrintable(describeRgb(e));
        }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult pixelIs(const QImage& image, int x, int y, QRgb expected)
{
    // Checked first, so a coordinate outside the image fails with its own message instead of
    // reading a pixel.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") lies outside the image";
    const QRgb a = image.pixel(x, y) | 0xFF000000u;
    if (a == (expected | 0xFF000000u))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << qPrintable(describeRgb(a)) << ", expected "
           << qPrintable(describeRgb(expected));
}

inline QImage filledImage(int width, int height, QRgb color)
{
    // Format_RGB32 has no alpha channel, so the image is fully opaque.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}
