#pragma once

#include "document/TazuPanel.h"

#include <QImage>
#include <QPoint>
#include <QString>

// The look of a button state's text: face, preview size, style and alignment.
struct TTextLayerStyle {
    QString face = QStringLiteral("Arial");
    int points = 8;
    bool italic = false;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Maps the state's font properties to the preview's text style. A value outside its table keeps
// the layer's initial setting (the member defaults of TTextLayerStyle).
TTextLayerStyle textLayerStyle(const TTazuPanel& panel);

// The preview size in points of an applet font size, or 0 when the size is not in the table.
int previewPointSize(int fontSize);

// Pixels at 96 pixels per inch, rounded like the platform's MulDiv.
int pointsToPixels(int points);

// Draws the caption transparently into `target`, first the shadow layer (when `shadow` is set) in
// the rectangle (-1, -1, width x height), then the main layer in (0, 0, width x height): only
// glyph pixels are painted, lines break at the caption's line breaks, words wrap at the width,
// the block is centred vertically and aligned horizontally, each layer clipped to its rectangle.
void drawTextLayers(QImage& target, const QString& caption, const TTextLayerStyle& style, QRgb color,
                    bool shadow, QRgb shadowColor, int width, int height);
