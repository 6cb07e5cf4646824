#include "render/PictureDrawing.h"

#include "render/Raster.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// Pictures are kept as RGB32 (opaque) or ARGB32 (alpha 0 or 255); anything else is converted.
QImage asDrawable(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

void blit(QImage& target, const QImage& picture, int x, int y)
{
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>((long long)x + picture.width(), target.width());
    const long long y1 = std::min<long long>((long long)y + picture.height(), target.height());
    if (x1 <= x0 || y1 <= y0)
        return;
    const bool opaque = picture.format() == QImage::Format_RGB32;
    for (long long ty = y0; ty < y1; ++ty) {
        const QRgb* src = reinterpret_cast<const QRgb*>(picture.constScanLine(int(ty - y))) + (x0 - x);
        QRgb* dst = rasterLine(target, int(ty)) + x0;
        const long long n = x1 - x0;
        if (opaque) {
            for (long long i = 0; i < n; ++i)
                dst[i] = src[i] | 0xFF000000u;
        } else {
            for (long long i = 0; i < n; ++i)
                if (qAlpha(src[i]) != 0)
                    dst[i] = src[i] | 0xFF000000u;
        }
    }
}

} // namespace

void drawPictureAt(QImage& target, const QImage& picture, int x, int y)
{
    if (picture.isNull() || target.isNull())
        return;
    blit(target, asDrawable(picture), x, y);
}

void drawPictureStretched(QImage& target, const QImage& picture, int left, int top, int right, int bottom)
{
    if (picture.isNull() || target.isNull() || right <= left || bottom <= top)
        return;
    // Nearest-neighbour scaling keeps transparent pixels fully transparent, so the blit rule holds.
    const QImage scaled =
        asDrawable(picture).scaled(right - left, bottom - top, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    blit(target, asDrawable(scaled), left, top);
}

void placePicture(QImage& target, const QImage& picture, int imageStyle, int imageX, int imageY,
                  int borderWidth, int width, int height)
{
    const int iw = picture.width();
    const int ih = picture.height();
    if (picture.isNull() || iw <= 0 || ih <= 0)
        return;
    switch (imageStyle) {
    case 0:
        drawPictureAt(target, picture, imageX, imageY);
        break;
    case 1:
        drawPictureAt(target, picture, (width - iw) / 2, (height - ih) / 2);
        break;
    case 2:
        drawPictureAt(target, picture, borderWidth, (height - ih) / 2);
        break;
    case 3:
        drawPictureAt(target, picture, width - borderWidth - iw, (height - ih) / 2);
        break;
    case 4: {
        const QImage drawable = asDrawable(picture);
        // Tiles wholly outside the cache draw nothing, so the loops stop at its edges.
        const int rows = std::min(height / ih, (target.height() + ih - 1) / ih);
        const int cols = std::min(width / iw, (target.width() + iw - 1) / iw);
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c)
                blit(target, drawable, c * iw, r * ih);
        break;
    }
    case 5:
        drawPictureStretched(target, picture, 0, 0, width, height);
        break;
    default:
        break;
    }
}
