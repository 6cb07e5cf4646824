#include "render/GridDots.h"

#include "render/ColorRules.h"
#include "render/Raster.h"

void drawGrid(QImage& cache, TColor bkColor, qint32 gridX, qint32 gridY, int width, int height)
{
    // A negative spacing would walk away from the picture without end; it draws nothing.
    if (gridY <= 0 || gridX <= 0)
        return;
    const QRgb pen = toRgb(contrastColor(bkColor));
    for (qint64 y = 0; y <= qint64(height / gridY) * gridY; y += gridY) {
        if (y >= cache.height())
            break;
        for (qint64 x = 0; x <= qint64(width / gridX) * gridX; x += gridX) {
            if (x >= cache.width())
                break;
            putPixel(cache, int(x), int(y), pen);
        }
    }
}
