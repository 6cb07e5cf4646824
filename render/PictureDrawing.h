#pragma once

#include <QImage>

// Drawing a decoded picture into a paint cache. Pixels with alpha 0 (a GIF's transparent colour)
// leave the target unchanged; everything outside the target is clipped.
void drawPictureAt(QImage& target, const QImage& picture, int x, int y);
void drawPictureStretched(QImage& target, const QImage& picture, int left, int top, int right, int bottom);

// Places the picture by `imageStyle` (0 Free, 1 Center, 2 Left, 3 Right, 4 Tile, 5 Resize) on an
// object of width x height whose border is `borderWidth` wide. Other styles draw nothing, and so
// does a picture with no pixels. Pixel (0, 0) of `target` is pixel (originX, originY) of the
// object, so a band of the object, or the part of it on the applet, can be painted on its own.
void placePicture(QImage& target, const QImage& picture, int imageStyle, int imageX, int imageY,
                  int borderWidth, int width, int height, int originY = 0, int originX = 0);
