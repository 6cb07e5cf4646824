/*
 * Turns a button state's font properties into a preview text style and draws its caption as the
 * menu script lays it out. layoutCaption splits and wraps the caption and places its rows with the
 * one-pixel font. drawTextLayers then draws the same rows with glyph runs of a font grown to the
 * device size, so line breaks and positions do not change with the scale. An optional shadow layer
 * is drawn one pixel up and to the left before the main layer.
 */
#include "render/TextLayer.h"

#include "document/Codes.h"
#include "render/CaptionFont.h"

#include <QPainter>
#include <cmath>

int previewPointSize(int fontSize)
{
    // Only the listed applet sizes have a point size; any other size returns 0, which
    // textLayerStyle takes as a reason to keep the default.
    static constexpr int Table[][2] = {{8, 4},   {10, 6},  {12, 8},  {14, 10}, {16, 12}, {18, 14}, {20, 16},
                                       {22, 18}, {24, 20}, {26, 22}, {28, 24}, {36, 26}, {48, 36}, {72, 48}};
    for (const auto& row : Table)
        if (row[0] == fontSize)
            return row[1];
    return 0;
}

int pointsToPixels(int points)
{
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11
    // pixels.
    return (points * 96 + 36) / 72;
}

TTextLayerStyle textLayerStyle(const TTazuPanel& panel)
{
    TTextLayerStyle style;
    switch (panel.fontName()) {
    case FontFace::TimesRoman:
        style.face = QStringLiteral("Times New Roman");
        break;
    case FontFace::Courier:
        style.face = QStringLiteral("Courier New");
        break;
    case FontFace::Arial:
        style.face = QStringLiteral("Arial");
        break;
    default:
        break;
    }
    if (const int points = previewPointSize(panel.fontSize()))
        style.points = points;
    // Style values at or beyond Count are ignored and the defaults stay; any other in-range value
    // sets neither italic nor bold.
    if (panel.fontStyle() < FontStyle::Count) {
        style.italic = panel.fontStyle() == FontStyle::Italic;
        style.bold = panel.fontStyle() == FontStyle::Bold;
    }
    switch (panel.fontAlignment()) {
    case TextAlignment::Left:
        style.alignment = Qt::AlignLeft;
        break;
    case TextAlignment::Center:
        style.alignment = Qt::AlignHCenter;
        break;
    case TextAlignment::Right:
        style.alignment = Qt::AlignRight;
        break;
    default:
        break;
    }
    return style;
}

namespace {

int roundHalfUp(double v)
{
    // Halves go upwards for negatives as well: -2.5 becomes -2, where std::round would give -3.
    return int(std::floor(v + 0.5));
}

// Greedy filling as the script's wrapLines: a row grows by a blank and the next word while it
// still fits, so runs of blanks and leading blanks are kept.
void wrapLine(const QString& line, const TCaptionFont& font, int width, QStringList& rows)
{
    // Splitting at every single blank yields empty words for leading or repeated blanks, so those
    // blanks come back when the row is rejoined.
    const QStringList words = line.split(QLatin1Char(' '));
    // split always returns at least one element, so an empty line still gives one empty row.
    QString row = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString longer = row + QLatin1Char(' ') + words.at(i);
        // A row only breaks when it already holds text, so a leading empty word is never emitted
        // alone, and an over-wide word simply stays in a row of its own.
        if (!row.isEmpty() && font.measure(longer) > width) {
            rows.append(row);
            row = words.at(i);
        } else {
            row = longer;
        }
    }
    rows.append(row);
}

} // namespace

const TCaptionFont& captionFont(const TTextLayerStyle& style, int scale)
{
    // Chromium draws unhinted glyphs above one device pixel per pixel.
    return TCaptionFont::get(style.face, pointsToPixels(style.points) * scale, style.bold, style.italic,
                             scale == 1);
}

QList<TCaptionRow> layoutCaption(const QString& caption, const TCaptionFont& font, Qt::Alignment alignment,
                                 int width, int height)
{
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList rows;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wrapLine(line, font, width, rows);

    const int lineHeight = font.ascent() + font.descent();
    // A block taller than the layer gets a negative top: 3 rows of 14 pixels in a height of 30
    // start at floor((30 - 42) / 2) = -6.
    const int top = int(std::floor((height - double(rows.size()) * lineHeight) / 2));
    QList<TCaptionRow> result;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const double w = font.measure(rows.at(i));
        double x = 0;
        if (alignment & Qt::AlignHCenter)
            x = (width - w) / 2;
        else if (alignment & Qt::AlignRight)
            x = width - w;
        result.append({rows.at(i), roundHalfUp(x), top + int(i) * lineHeight + font.ascent()});
    }
    return result;
}

void drawTextLayers(QImage& target, const QString& caption, const TTextLayerStyle& style, QRgb color,
                    bool shadow, QRgb shadowColor, int width, int height, int scale, QPoint origin)
{
    if (caption.isEmpty() || target.isNull() || width <= 0 || height <= 0 || scale < 1)
        return;
    const QList<TCaptionRow> rows =
        layoutCaption(caption, captionFont(style), style.alignment, width, height);
    const TCaptionFont& device = captionFont(style, scale);
    QList<QGlyphRun> runs;
    for (const TCaptionRow& row : rows)
        runs.append(device.glyphs(row.text));

    QPainter painter(&target);
    // `origin` is in object pixels, so it is scaled to device pixels before the shift.
    painter.translate(-origin * scale);
    // Qt puts a glyph on the quarter pixel at or below its position, browsers on the nearest.
    constexpr double QuarterRounding = 0.125;
    auto layer = [&](int offset, QRgb layerColor) {
        // The clip follows the layer's offset, so the shadow is cut at its own rectangle, one
        // pixel up and to the left of the main one.
        painter.setClipRect(QRect(offset * scale, offset * scale, width * scale, height * scale));
        painter.setPen(QColor::fromRgb(layerColor));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QPointF origin((rows.at(i).x + offset) * scale + QuarterRounding,
                                 (rows.at(i).baseline + offset) * scale);
            painter.drawGlyphRun(origin, runs.at(i));
        }
    };
    // The shadow is drawn first, so the main layer covers it wherever the two overlap.
    if (shadow)
        layer(-1, shadowColor);
    layer(0, color);
}
