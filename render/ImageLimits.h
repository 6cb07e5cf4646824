#pragma once

#include <QString>

// A picture may have at most this many pixels (a 4000 x 3000 photo and a 4096 x 4096 square
// pass). The decoders refuse a larger size as soon as the header declares it, before anything is
// allocated, so one picture never costs more than 64 MB.
inline constexpr long long MaxImagePixels = 16LL * 1024 * 1024;

inline bool imageSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width * height <= MaxImagePixels;
}

// The reason a declared size is refused, naming the size and the limit; empty when it is allowed.
inline QString imageSizeError(long long width, long long height)
{
    if (imageSizeAllowed(width, height))
        return {};
    if (width <= 0 || height <= 0)
        return QStringLiteral("the picture has no pixels (%1 x %2)").arg(width).arg(height);
    return QStringLiteral("the picture is %1 x %2 pixels (%3 megapixels); at most %4 megapixels "
                          "(%5 pixels) are allowed")
        .arg(width)
        .arg(height)
        .arg(double(width) * double(height) / (1024.0 * 1024.0), 0, 'f', 1)
        .arg(MaxImagePixels / (1024 * 1024))
        .arg(MaxImagePixels);
}
