#pragma once

#include "document/TazuForm.h"

#include <QImage>

// Pictures of the applet and of button states at `scale` device pixels per pixel, as a browser
// shows the published menu at that device pixel ratio: backgrounds, gradients, borders, grid
// dots, highlight boxes and pictures at their own size are the one-pixel picture with each pixel
// grown to a scale x scale block; a stretched ("Resize") picture is stretched to the device size;
// text is drawn at the device size. Every result carries `scale` as its device pixel ratio, so
// QPainter draws it at the object's size in logical pixels. A scale below 1 counts as 1.

constexpr int MaxPictureScale = 4;

// The applet area, with the grid dots when the grid is on, as its paint cache shows it.
QImage scaledAppletPicture(const TTazuForm& form, int scale);

// A button state. A transparent state takes its backdrop from `applet`, the applet's picture at
// the same scale.
QImage scaledButtonPicture(const TTazuPanel& panel, const QImage& applet, int scale, bool withSelection);

// `image` with every pixel grown to a scale x scale block.
QImage scaleUp(const QImage& image, int scale);
