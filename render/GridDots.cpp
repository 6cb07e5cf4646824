#include "render/GridDots.h"

#include "render/ColorRules.h"
#include "render/Raster.h"

void drawGrid(QImage& cache, TColor bkColor, qint32 gridX, qint32 gridY, int width, int height)
{
    // A negative spacing would walk away from the picture without end; it draws nothing.
    if (gridY <= 0 || gridX <= 0)
        return;
    const QRgb pen = toRgb(contrastColor(bkColor));
    const TPixels pixels(cache);
    for (qint64 y = 0; y <= qint64(height / gridY) * gridY && y < pixels.height; y += gridY) {
        QRgb* line = pixels.line(int(y));
        for (qint64 x = 0; x <= qint64(width / gridX) * gridX && x < pixels.width; x += gridX)
            line[x] = pen;
    }
}
