#include "render/ButtonPainter.h"

#include "render/Borders.h"
#include "render/ColorRules.h"
#include "render/PictureDrawing.h"
#include "render/Raster.h"
#include "render/TextLayer.h"

namespace {

void drawBackground(const TTazuPanel& panel, const TTazuForm& form, QImage& image, int w, int h)
{
    if (panel.transparentBk())
        drawPictureAt(image, form.paintCache, -panel.Left(), -panel.Top());
    else if (panel.fade())
        fadeBackground(panel.bkColor(), panel.fadeColor(), image, qint16(w), qint16(h), panel.borderWidth());
    else
        fillRect(image, 0, 0, w, h, toRgb(panel.bkColor()));
}

void drawHighlight(QImage& image, int w, int h, QRgb pen)
{
    drawLine(image, 0, 0, w - 1, 0, pen);
    drawLine(image, 0, 0, 0, h - 1, pen);
    drawLine(image, 0, h - 1, w, h - 1, pen);
    drawLine(image, w - 1, 0, w - 1, h - 1, pen);
}

void drawSelectionMark(QImage& image, int w, int h, QRgb pen)
{
    // The unfilled rectangle (2, 2)-(W - 2, H - 2): outline x = 2 .. W - 3, y = 2 .. H - 3.
    const int right = w - 3;
    const int bottom = h - 3;
    if (right < 2 || bottom < 2)
        return;
    drawDottedLine(image, 2, 2, right + 1, 2, pen);
    drawDottedLine(image, 2, bottom, right + 1, bottom, pen);
    drawDottedLine(image, 2, 2, 2, bottom + 1, pen);
    drawDottedLine(image, right, 2, right, bottom + 1, pen);
}

} // namespace

void drawButtonFrame(const TTazuPanel& panel, QImage& image, bool withSelection)
{
    const int w = panel.Width();
    const int h = panel.Height();
    drawBorderStyle(image, w, h,
                    {panel.borderStyle(), panel.raised(), panel.borderWidth(), panel.borderColor(),
                     panel.borderShading()});
    if (panel.showHighlight())
        drawHighlight(image, w, h, toRgb(panel.highlightColor()));
    if (withSelection && panel.selected())
        drawSelectionMark(image, w, h, toRgb(contrastColor(panel.bkColor())));
}

void renderButtonPicture(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection)
{
    const int w = panel.Width();
    const int h = panel.Height();
    ensureSize(image, w, h);
    if (image.isNull())
        return;
    drawBackground(panel, form, image, w, h);
    if (!panel.transparentBk())
        placePicture(image, panel.picture, panel.imageStyle(), panel.imageX(), panel.imageY(),
                     panel.borderWidth(), w, h);
    drawButtonFrame(panel, image, withSelection);
    const TTextLayerStyle style = textLayerStyle(panel);
    drawTextLayers(image, panel.Caption(), style, toRgb(panel.fontColor()), panel.fontShadow(),
                   toRgb(panel.fontShadowColor()), w, h);
}

bool PaintButton(TTazuPanel& panel, const TTazuForm& form)
{
    const QImage& cache = panel.paintCache;
    if (!panel.modified() && !cache.isNull() && cache.width() == panel.Width() &&
        cache.height() == panel.Height())
        return false;
    DrawButton(panel, form);
    return true;
}

void DrawButton(TTazuPanel& panel, const TTazuForm& form)
{
    renderButtonPicture(panel, form, panel.paintCache, true);
    panel.Setmodified(false);
}
