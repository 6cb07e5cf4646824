#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QPoint>

// The border of the applet or of a button state, drawn over the rectangle (0, 0)-(width, height)
// of its paint cache.
struct TBorderStyle {
    qint16 style = 0; // 1 Frame, 2 Bevel, 3 Bump; anything else draws nothing
    bool raised = false;
    qint16 width = 0; // 0 or less draws nothing
    TColor color = 0;
    qint32 shading = 0; // Bump only: shade step per ring, low 16 bits signed
};

// Pixel (0, 0) of `image` is pixel `origin` of the object, so a part of it can be painted alone.
void drawBorderStyle(QImage& image, int width, int height, const TBorderStyle& border, QPoint origin = {});

// The shade amount of Bump ring `ring`: shading x (width - ring). The product is saturated to the
// 16-bit range instead of wrapping, so a wide, strongly shaded bump never flips its light side.
qint16 bumpAmount(qint32 shading, qint16 width, int ring);
