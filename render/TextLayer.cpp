#include "render/TextLayer.h"

#include <QFont>
#include <QPainter>

int previewPointSize(int fontSize)
{
    static constexpr int Table[][2] = {{8, 4},   {10, 6},  {12, 8},  {14, 10}, {16, 12}, {18, 14}, {20, 16},
                                       {22, 18}, {24, 20}, {26, 22}, {28, 24}, {36, 26}, {48, 36}, {72, 48}};
    for (const auto& row : Table)
        if (row[0] == fontSize)
            return row[1];
    return 0;
}

int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

TTextLayerStyle textLayerStyle(const TTazuPanel& panel)
{
    TTextLayerStyle style;
    switch (panel.fontName()) {
    case 0:
        style.face = QStringLiteral("Times New Roman");
        break;
    case 1:
        style.face = QStringLiteral("Courier New");
        break;
    case 2:
        style.face = QStringLiteral("Arial");
        break;
    default:
        break;
    }
    if (const int points = previewPointSize(panel.fontSize()))
        style.points = points;
    if (panel.fontStyle() <= 2) {
        style.italic = panel.fontStyle() == 1;
        style.bold = panel.fontStyle() == 2;
    }
    switch (panel.fontAlignment()) {
    case 1:
        style.alignment = Qt::AlignLeft;
        break;
    case 2:
        style.alignment = Qt::AlignHCenter;
        break;
    case 3:
        style.alignment = Qt::AlignRight;
        break;
    default:
        break;
    }
    return style;
}

void drawTextLayers(QImage& target, const QString& caption, const TTextLayerStyle& style, QRgb color,
                    bool shadow, QRgb shadowColor, int width, int height)
{
    if (caption.isEmpty() || target.isNull() || width <= 0 || height <= 0)
        return;
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QFont font(style.face);
    font.setPixelSize(pointsToPixels(style.points));
    font.setItalic(style.italic);
    font.setBold(style.bold);
    // Plain glyph pixels in the text colour, as the applet draws them; no blending with the
    // background.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);

    QPainter painter(&target);
    painter.setFont(font);
    const int flags = int(style.alignment | Qt::AlignVCenter) | Qt::TextWordWrap;
    auto layer = [&](QPoint offset, QRgb layerColor) {
        const QRect rect(offset, QSize(width, height));
        painter.setPen(QColor::fromRgb(layerColor));
        painter.setClipRect(rect);
        painter.drawText(rect, flags, text);
    };
    if (shadow)
        layer(QPoint(-1, -1), shadowColor);
    layer(QPoint(0, 0), color);
}
