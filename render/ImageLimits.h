#pragma once

// Pictures larger than this are refused before anything is allocated for them.
inline constexpr long long MaxImageSide = 16384;
inline constexpr long long MaxImagePixels = 64LL * 1024 * 1024;

inline bool imageSizeAllowed(long long width, long long height)
{
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}
