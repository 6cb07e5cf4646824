#include "render/AppletPainter.h"

#include "document/Codes.h"
#include "render/Borders.h"
#include "render/ColorRules.h"
#include "render/GridDots.h"
#include "render/PictureDrawing.h"
#include "render/Raster.h"

#include <algorithm>

bool PaintApplet(TTazuForm& form)
{
    const QImage& cache = form.paintCache;
    if (!form.modif() && !cache.isNull() && cache.width() == form.ClientWidth() &&
        cache.height() == form.ClientHeight())
        return false;
    DrawBorder(form);
    return true;
}

namespace {

// Background and picture of the rows of `target`, which stands for the applet's rows from
// `originY` on.
void paintBackground(TTazuForm& form, QImage& target, int w, int h, int originY)
{
    if (form.fade())
        fadeBackground(form.bkColor(), form.fadeColor(), target, qint16(w), qint16(h), form.borderWidth(),
                       originY);
    else
        fillRect(target, 0, -originY, w, h - originY, toRgb(form.bkColor()));
    placePicture(target, form.picture, form.imageStyle(), form.imageX(), form.imageY(), form.borderWidth(), w,
                 h, originY);
}

// Rows painted at a time: background and picture meet while the rows are still in the cache.
constexpr int BandRows = 256;

} // namespace

void DrawBorder(TTazuForm& form)
{
    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    QImage& cache = form.paintCache;
    ensureSize(cache, w, h);
    // A stretched picture is scaled once, over the whole cache.
    if (cache.isNull() || form.imageStyle() == ImagePlacement::Resize) {
        paintBackground(form, cache, w, h, 0);
    } else {
        uchar* bits = cache.bits();
        const qsizetype stride = cache.bytesPerLine();
        for (int y = 0; y < h; y += BandRows) {
            QImage band(bits + y * stride, w, std::min(BandRows, h - y), stride, QImage::Format_RGB32);
            paintBackground(form, band, w, h, y);
        }
    }
    if (form.grid())
        drawGrid(cache, form.bkColor(), form.gridX(), form.gridY(), w, h);
    drawBorderStyle(
        cache, w, h,
        {form.bdrStyle(), form.raised(), form.borderWidth(), form.borderColor(), form.borderShading()});
    form.Setmodif(false);
}
