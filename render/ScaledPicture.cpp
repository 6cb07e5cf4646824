/*
 * Builds the high-density pictures of the applet and of button states, each from a background, a
 * transparent overlay and, for buttons, text. Background and overlay are painted at one pixel per
 * pixel and grown by scaleUp, so they match the one-pixel rendering block for block. Only a
 * stretched picture and the caption are drawn at the device size. A transparent button cuts its
 * backdrop out of the scaled applet picture, which has to be built first at the same scale.
 */
#include "render/ScaledPicture.h"

#include "document/Codes.h"
#include "render/Borders.h"
#include "render/ButtonPainter.h"
#include "render/ColorRules.h"
#include "render/GridDots.h"
#include "render/PictureDrawing.h"
#include "render/Raster.h"
#include "render/TextLayer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Resize = ImagePlacement::Resize;

// Background and picture at one pixel per pixel, grown to the scale; a stretched picture is
// stretched at the device size instead, as the browser draws it.
QImage scaledBackground(TColor bkColor, TColor fadeColor, bool fade, qint16 borderWidth,
                        const QImage& picture, int imageStyle, int imageX, int imageY, int w, int h,
                        int scale)
{
    QImage base;
    ensureSize(base, w, h);
    if (fade)
        fadeBackground(bkColor, fadeColor, base, qint16(w), qint16(h), borderWidth);
    else
        fillRect(base, 0, 0, w, h, toRgb(bkColor));
    // Resize pictures are skipped here and placed after growing, stretched over the device size: a
    // 40 x 20 state at scale 2 gets its picture stretched to 80 x 40 instead of grown from 40 x
    // 20.
    if (imageStyle != Resize)
        placePicture(base, picture, imageStyle, imageX, imageY, borderWidth, w, h);
    QImage result = scaleUp(base, scale);
    if (imageStyle == Resize)
        placePicture(result, picture, Resize, 0, 0, 0, w * scale, h * scale);
    return result;
}

// What lies over the background, drawn at one pixel per pixel on a transparent image.
QImage transparentOverlay(int w, int h)
{
    QImage overlay(w, h, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    return overlay;
}

} // namespace

QImage scaleUp(const QImage& image, int scale)
{
    scale = std::max(scale, 1);
    if (scale == 1 || image.isNull())
        return image;
    // The loop reads and writes whole QRgb words, so only the two 32-bit formats are used as they
    // are; any other format is converted to ARGB32 first.
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.width() * scale, source.height() * scale, source.format());
    // A null image from a failed allocation is handed back as it is.
    if (result.isNull())
        return result;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Each source row is widened once into the first of its device rows, then copied whole
        // into the remaining scale - 1 rows: at scale 3, source row 2 fills device rows 6, 7 and
        // 8.
        QRgb* first = reinterpret_cast<QRgb*>(result.scanLine(y * scale));
        for (int x = 0; x < source.width(); ++x)
            std::fill_n(first + x * scale, scale, src[x]);
        for (int k = 1; k < scale; ++k)
            std::memcpy(result.scanLine(y * scale + k), first, size_t(result.bytesPerLine()));
    }
    return result;
}

QImage scaledAppletPicture(const TTazuForm& form, int scale)
{
    scale = std::max(scale, 1);
    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    // An applet without area gives a null image, which RenderDocument passes on unchanged.
    if (w <= 0 || h <= 0)
        return QImage();
    QImage result =
        scaledBackground(form.bkColor(), form.fadeColor(), form.fade(), form.borderWidth(), form.picture,
                         form.imageStyle(), form.imageX(), form.imageY(), w, h, scale);
    QImage overlay = transparentOverlay(w, h);
    if (form.grid())
        drawGrid(overlay, form.bkColor(), form.gridX(), form.gridY(), w, h);
    drawBorderStyle(
        overlay, w, h,
        {form.bdrStyle(), form.raised(), form.borderWidth(), form.borderColor(), form.borderShading()});
    // The overlay is grown to the same scale and composited once, so grid dots and borders keep
    // their one-pixel shapes.
    drawPictureAt(result, scaleUp(overlay, scale), 0, 0);
    result.setDevicePixelRatio(scale);
    return result;
}

QImage scaledButtonPicture(const TTazuPanel& panel, const QImage& applet, int scale, bool withSelection)
{
    scale = std::max(scale, 1);
    const int w = panel.Width();
    const int h = panel.Height();
    if (w <= 0 || h <= 0)
        return QImage();
    QImage result;
    if (panel.transparentBk()) {
        ensureSize(result, w * scale, h * scale);
        // Shifting the applet back by the button's device position puts the part behind the button
        // at (0, 0): a button at Left 10 at scale 2 draws the applet from x -20.
        drawPictureAt(result, applet, -panel.Left() * scale, -panel.Top() * scale);
    } else {
        result =
            scaledBackground(panel.bkColor(), panel.fadeColor(), panel.fade(), panel.borderWidth(),
                             panel.picture, panel.imageStyle(), panel.imageX(), panel.imageY(), w, h, scale);
    }
    QImage overlay = transparentOverlay(w, h);
    drawButtonFrame(panel, overlay, withSelection);
    drawPictureAt(result, scaleUp(overlay, scale), 0, 0);
    // Text goes last, drawn at the device size over background and frame.
    drawTextLayers(result, panel.Caption(), textLayerStyle(panel), toRgb(panel.fontColor()),
                   panel.fontShadow(), toRgb(panel.fontShadowColor()), w, h, scale);
    // The ratio is set only after every drawing step, and all of those steps work in device-pixel
    // coordinates.
    result.setDevicePixelRatio(scale);
    return result;
}
