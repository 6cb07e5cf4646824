#include "render/AppletPainter.h"

#include "render/Borders.h"
#include "render/ColorRules.h"
#include "render/GridDots.h"
#include "render/PictureDrawing.h"
#include "render/Raster.h"

bool PaintApplet(TTazuForm& form)
{
    const QImage& cache = form.paintCache;
    if (!form.modif() && !cache.isNull() && cache.width() == form.ClientWidth() &&
        cache.height() == form.ClientHeight())
        return false;
    DrawBorder(form);
    return true;
}

void DrawBorder(TTazuForm& form)
{
    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    QImage& cache = form.paintCache;
    ensureSize(cache, w, h);
    if (form.fade())
        fadeBackground(form.bkColor(), form.fadeColor(), cache, qint16(w), qint16(h), form.borderWidth());
    else
        fillRect(cache, 0, 0, w, h, toRgb(form.bkColor()));
    placePicture(cache, form.picture, form.imageStyle(), form.imageX(), form.imageY(), form.borderWidth(), w,
                 h);
    if (form.grid())
        drawGrid(cache, form.bkColor(), form.gridX(), form.gridY(), w, h);
    drawBorderStyle(
        cache, w, h,
        {form.bdrStyle(), form.raised(), form.borderWidth(), form.borderColor(), form.borderShading()});
    form.Setmodif(false);
}
