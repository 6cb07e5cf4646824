#pragma once

#include <cstddef>

// The orientation tag (1..8) of an APP1 Exif segment's contents ("Exif\0\0" and a TIFF
// structure); 1 when the segment is not Exif, holds no orientation or an unknown value.
//   1 upright          2 mirrored left-right    3 turned half round    4 mirrored top-bottom
//   5 mirrored along the main diagonal          6 stored turned left (shown turned right)
//   7 mirrored along the other diagonal         8 stored turned right (shown turned left)
int exifOrientation(const unsigned char* data, std::size_t size);
