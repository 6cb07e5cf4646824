#pragma once

#include <QByteArray>

// A valid greyscale progressive JPEG of width x height pixels with `refinements` successive
// approximation passes per coefficient: 64 x (refinements + 1) scans in all.
QByteArray manyScansJpeg(int width, int height, int refinements);
