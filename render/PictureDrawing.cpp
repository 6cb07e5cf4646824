#include "render/PictureDrawing.h"

#include "document/Codes.h"

#include "render/Raster.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Pictures are kept as RGB32 (opaque) or ARGB32 (alpha 0 or 255); anything else is converted.
QImage asDrawable(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Each target pixel takes the source pixel under its centre, the one before when the centre
// falls on an edge between two, as browsers stretch with smoothing off (QImage::scaled's fast
// path rounds differently and moves some columns by one).
int sourceIndex(qint64 target, qint64 source, qint64 size)
{
    const qint64 edge = 2 * size;
    return int(((2 * target + 1) * source + edge - 1) / edge - 1);
}

// The part `part` of the picture stretched to w x h.
QImage stretchNearest(const QImage& picture, int w, int h, const QRect& part)
{
    QImage result(part.width(), part.height(), picture.format());
    if (result.isNull())
        return result;
    std::vector<int> columns(static_cast<size_t>(part.width()));
    for (int x = 0; x < part.width(); ++x)
        columns[size_t(x)] = sourceIndex(part.x() + x, picture.width(), w);
    for (int y = 0; y < part.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(
            picture.constScanLine(sourceIndex(part.y() + y, picture.height(), h)));
        QRgb* dst = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            dst[x] = src[columns[size_t(x)]];
    }
    return result;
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
    const size_t n = size_t(x1 - x0);
    const TPixels pixels(target);
    const uchar* source = picture.constBits();
    const qsizetype sourceStride = picture.bytesPerLine();
    for (long long ty = y0; ty < y1; ++ty) {
        const QRgb* __restrict src =
            reinterpret_cast<const QRgb*>(source + (ty - y) * sourceStride) + (x0 - x);
        QRgb* __restrict dst = pixels.line(int(ty)) + x0;
        if (opaque) {
            std::memcpy(dst, src, n * sizeof(QRgb));
            continue;
        }
        // Decoded pictures have alpha 0 or 255: the top bit, spread over the word, picks source or
        // target without a branch, so the loop vectorises.
        for (size_t i = 0; i < n; ++i) {
            const quint32 mask = quint32(qint32(src[i]) >> 31);
            dst[i] = ((src[i] | 0xFF000000u) & mask) | (dst[i] & ~mask);
        }
    }
}

// A row of tiles side by side, kept between calls: painting the cache in bands asks for the same
// one again and again.
const QImage& tileBand(const QImage& picture, int tiles)
{
    thread_local qint64 key = 0;
    thread_local int count = 0;
    thread_local QImage band;
    if (band.isNull() || key != picture.cacheKey() || count != tiles) {
        const int iw = picture.width();
        band = QImage(iw * tiles, picture.height(), picture.format());
        for (int y = 0; y < picture.height(); ++y) {
            const uchar* src = picture.constScanLine(y);
            uchar* dst = band.scanLine(y);
            for (int c = 0; c < tiles; ++c)
                std::memcpy(dst + qsizetype(c) * iw * 4, src, size_t(iw) * 4);
        }
        key = picture.cacheKey();
        count = tiles;
    }
    return band;
}

void drawTiles(QImage& target, const QImage& picture, int width, int height, int originY, int originX)
{
    const int iw = picture.width();
    const int ih = picture.height();
    if (target.isNull() || originY < 0 || originX < 0)
        return;
    // Rows 0 .. H div ih and columns 0 .. W div iw; tiles wholly outside the target draw nothing.
    const int firstRow = originY / ih;
    const int lastRow = std::min(height / ih, (originY + target.height() - 1) / ih);
    const int firstCol = originX / iw;
    const int lastCol = std::min(width / iw, (originX + target.width() + iw - 1) / iw);
    if (lastRow < firstRow || lastCol < firstCol)
        return;
    const int cols = lastCol - firstCol + 1;
    // A whole row of tiles as one picture makes each row of tiles one long blit.
    if (qint64(cols) * iw * ih > 4 * 1024 * 1024) {
        for (int r = firstRow; r <= lastRow; ++r)
            for (int c = firstCol; c <= lastCol; ++c)
                blit(target, picture, c * iw - originX, r * ih - originY);
        return;
    }
    const QImage& band = tileBand(picture, cols);
    for (int r = firstRow; r <= lastRow; ++r)
        blit(target, band, firstCol * iw - originX, r * ih - originY);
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
    // Only the part that lands on the target is stretched: the rest would be clipped anyway, and
    // a picture stretched over a huge button would not fit in memory.
    const qint64 x0 = std::max<qint64>(0, -qint64(left));
    const qint64 y0 = std::max<qint64>(0, -qint64(top));
    const qint64 x1 = std::min<qint64>(qint64(right) - left, qint64(target.width()) - left);
    const qint64 y1 = std::min<qint64>(qint64(bottom) - top, qint64(target.height()) - top);
    if (x1 <= x0 || y1 <= y0)
        return;
    const QRect part(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    // Nearest-neighbour scaling keeps transparent pixels fully transparent, so the blit rule holds.
    blit(target, stretchNearest(asDrawable(picture), right - left, bottom - top, part), left + part.x(),
         top + part.y());
}

void placePicture(QImage& target, const QImage& picture, int imageStyle, int imageX, int imageY,
                  int borderWidth, int width, int height, int originY, int originX)
{
    const int iw = picture.width();
    const int ih = picture.height();
    if (picture.isNull() || iw <= 0 || ih <= 0)
        return;
    switch (imageStyle) {
    case ImagePlacement::Free:
        drawPictureAt(target, picture, imageX - originX, imageY - originY);
        break;
    case ImagePlacement::Center:
        drawPictureAt(target, picture, (width - iw) / 2 - originX, (height - ih) / 2 - originY);
        break;
    case ImagePlacement::Left:
        drawPictureAt(target, picture, borderWidth - originX, (height - ih) / 2 - originY);
        break;
    case ImagePlacement::Right:
        drawPictureAt(target, picture, width - borderWidth - iw - originX, (height - ih) / 2 - originY);
        break;
    case ImagePlacement::Tile:
        drawTiles(target, asDrawable(picture), width, height, originY, originX);
        break;
    case ImagePlacement::Resize:
        drawPictureStretched(target, picture, -originX, -originY, width - originX, height - originY);
        break;
    default:
        break;
    }
}
