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

class TCaptionFont;

// One row of a laid-out caption: its text, the left end of its advance and its baseline, in
// pixels from the layer's top-left corner.
struct TCaptionRow {
    QString text;
    int x = 0;
    int baseline = 0;
};

// Lays a caption out as the menu script does: lines at the caption's line breaks, each wrapped
// only at blanks (a word wider than the layer keeps a row of its own), rows one ascent plus
// descent apart, the block centred vertically (above and below the layer when it is taller) and
// every row aligned horizontally; positions rounded to whole pixels, halves upwards.
QList<TCaptionRow> layoutCaption(const QString& caption, const TCaptionFont& font, Qt::Alignment alignment,
                                 int width, int height);

// The font of a text layer at `scale` device pixels per pixel.
const TCaptionFont& captionFont(const TTextLayerStyle& style, int scale = 1);

// Draws the caption transparently into `target`, anti-aliased in grey levels as browsers draw
// it: first the shadow layer (when `shadow` is set) in the rectangle (-1, -1, width x height),
// then the main layer in (0, 0, width x height), each clipped to its rectangle. With a `scale`
// above 1 the target holds `scale` x `scale` device pixels per pixel; the layout stays that of
// one pixel per pixel and the glyphs are drawn at the device size. Pixel (0, 0) of `target` is
// pixel `origin` of the object, so a part of it can be painted alone.
void drawTextLayers(QImage& target, const QString& caption, const TTextLayerStyle& style, QRgb color,
                    bool shadow, QRgb shadowColor, int width, int height, int scale = 1, QPoint origin = {});
