// Generates the button images, backgrounds and sounds that ship beside the program and that the
// templates use. Run: make_media DATA_FOLDER (writes into DATA_FOLDER, "Button Images" and
// "Sounds" below it). The output is deterministic, so the committed files can be regenerated.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QtMath>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gif_lib.h>
#include <vector>

namespace {

// ---- GIF writing ----------------------------------------------------------------------------

// Pixels whose alpha is at least this become opaque (blended onto the matte); the rest
// transparent, as a GIF has one transparent colour and no partial alpha.
constexpr int AlphaThreshold = 64;

// Palette entries in the order they go into the GIF colour map. At most 255 are kept, so that the
// slot just after them can be the transparent one.
struct Palette {
    std::vector<QRgb> colors;
    QHash<QRgb, int> index;
};

// Linear search over every palette colour using squared distance, weighted 3, 4 and 2 for red,
// green and blue. Ties keep the lower index because the test is strict. Example: palette {black,
// white} and grey (100,100,100) gives 90000 for black and 216225 for white, so it returns 0. An
// empty palette returns 0.
int nearest(const std::vector<QRgb>& colors, QRgb c)
{
    int best = 0;
    // Starting from the largest long makes the first colour win the first comparison. The largest
    // distance, 9*255*255 = 585225, stays far below it.
    long bestDist = LONG_MAX;
    for (size_t i = 0; i < colors.size(); ++i) {
        const long dr = qRed(colors[i]) - qRed(c), dg = qGreen(colors[i]) - qGreen(c),
                   db = qBlue(colors[i]) - qBlue(c);
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDist) {
            bestDist = d;
            best = int(i);
        }
    }
    return best;
}

// Exact colours when there are at most 255, otherwise the 255 most used 15-bit bins (each the
// average of its pixels): enough for the smooth, few-hue pictures made here.
Palette buildPalette(const QImage& img)
{
    // exact counts each opaque colour. bins gathers pixels by their top five bits per channel and
    // keeps channel sums and a count, so that an average can be taken later.
    QHash<QRgb, int> exact;
    QHash<int, std::array<qint64, 4>> bins; // sum r, g, b, count
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Pixels that writeGifFile has cleared to alpha 0 take no palette slot; they all map
            // to the transparent index.
            if (qAlpha(c) == 0)
                continue;
            // Forcing full alpha makes equal RGB values count as one colour.
            exact[c | 0xFF000000u]++;
            // Key example: r=200, g=100, b=50 gives 25<<10 | 12<<5 | 6 = 25990.
            const int key = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
            auto& b = bins[key];
            b[0] += qRed(c);
            b[1] += qGreen(c);
            b[2] += qBlue(c);
            b[3] += 1;
        }
    Palette p;
    // With 255 or fewer distinct colours the palette is exact. Sorting makes the order independent
    // of QHash iteration order, so repeated runs give identical files.
    if (exact.size() <= 255) {
        for (auto it = exact.begin(); it != exact.end(); ++it)
            p.colors.push_back(it.key());
        std::sort(p.colors.begin(), p.colors.end());
    } else {
        std::vector<std::pair<qint64, QRgb>> ranked;
        for (auto it = bins.begin(); it != bins.end(); ++it) {
            const auto& b = it.value();
            // Each bin holds at least one pixel, so b[3] is never zero. Its colour is the
            // truncated mean of its pixels.
            ranked.push_back({b[3], qRgb(int(b[0] / b[3]), int(b[1] / b[3]), int(b[2] / b[3]))});
        }
        // Most-used bins come first, and equal counts are ordered by colour value, so the pick is
        // deterministic.
        std::sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        // Pixels from bins that are dropped here are later mapped by nearest() to the closest
        // colour that was kept.
        for (size_t i = 0; i < ranked.size() && i < 255; ++i)
            p.colors.push_back(ranked[i].second);
    }
    return p;
}

// Flattens `art` onto `matte` where it is opaque enough and writes a GIF89a whose last palette
// entry is transparent.
bool writeGifFile(const QImage& art, QColor matte, const QString& path)
{
    // Non-premultiplied ARGB32, so that qAlpha and the colour channels can be read and blended
    // directly.
    QImage img = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const int a = qAlpha(c);
            // Below the threshold the pixel becomes 0 (alpha 0). The encoding loop and
            // buildPalette both detect that as transparent.
            if (a < AlphaThreshold) {
                img.setPixel(x, y, 0);
                continue;
            }
            // Blends onto the matte by alpha. Example: a=128 with fg=255 over bg=0 gives 32640/255
            // = 128. The result is written back fully opaque.
            auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a)) / 255; };
            img.setPixel(
                x, y,
                qRgb(mix(qRed(c), matte.red()), mix(qGreen(c), matte.green()), mix(qBlue(c), matte.blue())));
        }
    Palette pal = buildPalette(img);
    // The transparent index is the palette size, one past the last real colour, so it is at most
    // 255.
    const int transparent = int(pal.colors.size());
    // Always a full 256-entry map, matching the 8 bits per pixel written below.
    const int colorCount = 256;
    ColorMapObject* map = GifMakeMapObject(colorCount, nullptr);
    for (int i = 0; i < colorCount; ++i) {
        // Entries from the transparent index onward are filled with magenta. The transparent entry
        // is never drawn, and the others are never used.
        const QRgb c = i < transparent ? pal.colors[size_t(i)] : qRgb(255, 0, 255);
        map->Colors[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    int error = 0;
    // false lets giflib replace an existing file instead of failing.
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // Selects GIF89a, the version that carries the graphics control extension holding the
    // transparent index.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8 and background index 0, with the global map built above.
    bool ok = EGifPutScreenDesc(gif, img.width(), img.height(), 8, 0, map) == GIF_OK;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.DelayTime = 0;
    gcb.TransparentColor = transparent;
    GifByteType ext[4];
    // Packs the control block into the 4 extension bytes written next.
    EGifGCBToExtension(&gcb, ext);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
    // Not interlaced and without a local map, so every pixel index refers to the global map.
    ok = ok && EGifPutImageDesc(gif, 0, 0, img.width(), img.height(), false, nullptr) == GIF_OK;
    // Memoises nearest() per colour. Images with many repeated colours would otherwise repeat the
    // linear search for each pixel.
    QHash<QRgb, int> cache;
    std::vector<GifPixelType> line(size_t(img.width()));
    for (int y = 0; ok && y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // After flattening, only the cleared pixels have alpha 0; every other pixel is opaque.
            if (qAlpha(c) == 0) {
                line[size_t(x)] = GifPixelType(transparent);
                continue;
            }
            auto it = cache.find(c);
            if (it == cache.end())
                it = cache.insert(c, nearest(pal.colors, c));
            line[size_t(x)] = GifPixelType(it.value());
        }
        // ok is replaced for each row, and the loop condition stops at the first row giflib
        // rejects.
        ok = EGifPutLine(gif, line.data(), img.width()) == GIF_OK;
    }
    // The file is closed even after a failure. The result depends only on ok, not on the close.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return ok;
}

// giflib creates its files readable by the owner only.
bool writeGif(const QImage& art, QColor matte, const QString& path)
{
    const bool ok = writeGifFile(art, matte, path);
    // Permissions are set whether or not the write succeeded, giving owner read/write and read for
    // everyone else.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return ok;
}

// ---- Icons ----------------------------------------------------------------------------------

using IconArt = std::function<void(QPainter&, QColor)>; // draws in a 0..24 square

// The roof is stroked as an open chevron. The door is subtracted from the filled body, so it is a
// hole that ends up transparent.
void drawHome(QPainter& p, QColor c)
{
    QPainterPath roof;
    roof.moveTo(2, 12);
    roof.lineTo(12, 3);
    roof.lineTo(22, 12);
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.addRect(5.5, 11, 13, 10);
    QPainterPath door;
    door.addRoundedRect(10, 14.5, 4, 6.5, 1, 1);
    p.drawPath(body.subtracted(door));
}

void drawMail(QPainter& p, QColor c)
{
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 5.5, 19, 13), 1.5, 1.5);
    QPainterPath flap;
    flap.moveTo(3.5, 7);
    flap.lineTo(12, 13.5);
    flap.lineTo(20.5, 7);
    p.drawPath(flap);
}

// The dot and bar of the mark are cut out of the disc rather than painted over it, so they stay
// transparent.
void drawInfo(QPainter& p, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath disc;
    disc.addEllipse(QPointF(12, 12), 10, 10);
    QPainterPath mark;
    mark.addEllipse(QPointF(12, 7.3), 1.7, 1.7);
    mark.addRoundedRect(10.4, 10.2, 3.2, 8.5, 1, 1);
    p.drawPath(disc.subtracted(mark));
}

void drawSearch(QPainter& p, QColor c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, 2.8));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(c, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

// Ten vertices alternate between outer radius 10.5 and inner radius 4.6, 36 degrees apart,
// starting straight up. Example: i=0 gives (12, 2.3). The centre at y 12.8 shifts the star down
// slightly in the 24 square.
void drawStar(QPainter& p, QColor c)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 4.6 : 10.5;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(12 + r * std::cos(a), 12.8 + r * std::sin(a));
        // The first vertex starts the path; the rest extend it.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(star);
}

// The handle and base line are stroked. The basket and both wheels are filled with the pen off, so
// they get no outline.
void drawCart(QPainter& p, QColor c)
{
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath handle;
    handle.moveTo(1.5, 4);
    handle.lineTo(5, 4);
    handle.lineTo(7.5, 15.5);
    handle.lineTo(19, 15.5);
    p.drawPath(handle);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath basket;
    basket.moveTo(5.8, 6.5);
    basket.lineTo(22, 6.5);
    basket.lineTo(19.8, 13.5);
    basket.lineTo(7.2, 13.5);
    basket.closeSubpath();
    p.drawPath(basket);
    p.drawEllipse(QPointF(9, 19.5), 2, 2);
    p.drawEllipse(QPointF(17.5, 19.5), 2, 2);
}

// Art drawn in 24 units is scaled to `size`: 20 gives a factor of 0.833 and 28 gives 1.167.
// Antialiasing produces the partial alpha that writeGifFile thresholds.
QImage renderIcon(const IconArt& art, int size, QColor color)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    art(p, color);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---- Rounded button faces ---------------------------------------------------------------------

// A flat pill in one colour, the look of today's rounded buttons.
QImage renderFlatPill(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // A corner radius of half the height makes both ends semicircles.
    p.drawRoundedRect(QRectF(0, 0, w, h), h / 2.0, h / 2.0);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

QImage renderPill(int w, int h, QColor top, QColor bottom, QColor edge, bool pressed)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel edge pen on pixel centres, so the outline stays inside
    // the image.
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    const double radius = (h - 1) / 2.0;
    QLinearGradient g(0, 0, 0, h);
    // When pressed, the gradient is reversed, so the face is dark at the top.
    g.setColorAt(0, pressed ? bottom : top);
    g.setColorAt(1, pressed ? top : bottom);
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    if (!pressed) {
        // A soft gloss on the upper half.
        QLinearGradient gloss(0, 1, 0, h / 2.0);
        gloss.setColorAt(0, QColor(255, 255, 255, 150));
        gloss.setColorAt(1, QColor(255, 255, 255, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        // The gloss sits 3 pixels in from the sides and covers the upper half, with a radius 3
        // smaller to follow the outline.
        p.drawRoundedRect(QRectF(3, 2, w - 6, h / 2.0 - 1), radius - 3, radius - 3);
    }
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// ---- Backgrounds ----------------------------------------------------------------------------

QImage renderSunset(int w, int h)
{
    // Opaque RGB32, as these backgrounds are saved as JPEG, which has no transparency.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x23, 0x1a, 0x4d));
    sky.setColorAt(0.55, QColor(0xa8, 0x3f, 0x6e));
    sky.setColorAt(1.0, QColor(0xf3, 0x94, 0x3c));
    p.fillRect(img.rect(), sky);
    // The sun glow is centred below the bottom edge at 78% of the width, so only its upper rim
    // lights the sky.
    QRadialGradient sun(QPointF(w * 0.78, h * 1.05), h * 1.6);
    sun.setColorAt(0, QColor(255, 226, 140, 230));
    sun.setColorAt(0.35, QColor(255, 170, 80, 120));
    sun.setColorAt(1, QColor(255, 150, 80, 0));
    p.fillRect(img.rect(), sun);
    // The fixed seed gives the same streaks on every run. The offset of -60 on x lets streaks
    // enter from past the left edge.
    QRandomGenerator rng(7);
    for (int i = 0; i < 14; ++i) {
        const double y = h * (0.15 + 0.7 * rng.generateDouble());
        const double x = w * rng.generateDouble() - 60;
        const double len = 60 + 140 * rng.generateDouble();
        QLinearGradient streak(x, 0, x + len, 0);
        streak.setColorAt(0, QColor(255, 200, 220, 0));
        streak.setColorAt(0.5, QColor(255, 200, 220, 45));
        streak.setColorAt(1, QColor(255, 200, 220, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(streak);
        p.drawRoundedRect(QRectF(x, y, len, 2 + 3 * rng.generateDouble()), 2, 2);
    }
    return img;
}

// A city at night under a deep blue sky: dark everywhere, so light text reads on any part.
QImage renderNightCity(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x0b, 0x10, 0x2a));
    sky.setColorAt(1.0, QColor(0x1d, 0x24, 0x4a));
    p.fillRect(img.rect(), sky);
    // Seed 3 fixes the star field and the skyline. Stars fall only in the upper 55% of the height.
    QRandomGenerator rng(3);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const int v = 0x50 + int(rng.bounded(0x30));
        p.setBrush(QColor(v, v, v + 0x10));
        p.drawEllipse(QPointF(w * rng.generateDouble(), h * 0.55 * rng.generateDouble()), 0.6, 0.6);
    }
    // The first building starts at x = -10 so that it covers the left edge. Each next building
    // starts 12 to 38 pixels further on, so buildings may overlap.
    for (double x = -10; x < w; x += 12 + 26 * rng.generateDouble()) {
        const double bw = 14 + 30 * rng.generateDouble();
        const double top = h * (0.35 + 0.45 * rng.generateDouble());
        p.setBrush(QColor(0x08, 0x0b, 0x18));
        p.drawRect(QRectF(x, top, bw, h - top));
        p.setBrush(QColor(0x6a, 0x58, 0x2c));
        // Windows sit on a 5-pixel grid, and on average one in four is lit, drawn by bounded(4)
        // returning 0.
        for (double wy = top + 3; wy < h - 2; wy += 5)
            for (double wx = x + 3; wx < x + bw - 3; wx += 5)
                if (rng.bounded(4) == 0)
                    p.drawRect(QRectF(wx, wy, 1.5, 1.5));
    }
    return img;
}

QImage renderBrushedSteel(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(11);
    // A fixed offset per row from -4 to 4 makes horizontal streaks. Per-pixel jitter from -2 to 2
    // is added on top.
    std::vector<int> rowNoise(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rowNoise[size_t(y)] = int(rng.bounded(9)) - 4;
    for (int y = 0; y < h; ++y) {
        const double t = double(y) / (h - 1);
        // The brightest band is at 35% of the height: t=0.35 gives 0x5c (92), t=0 gives 72 and t=1
        // gives 56.
        const int base = int(0x3a + 0x22 * (1 - std::abs(t - 0.35) * 1.6));
        for (int x = 0; x < w; ++x) {
            const int v = std::clamp(base + rowNoise[size_t(y)] + int(rng.bounded(5)) - 2, 0, 255);
            // Blue is raised by 8 and green by 3 to give a cool steel tint. With base at most 92
            // plus noise, these never exceed 255.
            img.setPixel(x, y, qRgb(v, v + 3, v + 8));
        }
    }
    return img;
}

QImage renderPaper(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(5);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Noise only, so that the tiles join without seams.
            const int n = int(rng.bounded(7)) - 3;
            // The same offset of -3..3 goes to all three channels, so the noise only varies
            // brightness around a warm off-white.
            img.setPixel(x, y, qRgb(0xf3 + n, 0xee + n, 0xe0 + n));
        }
    return img;
}

// ---- Sounds ---------------------------------------------------------------------------------

constexpr int SampleRate = 8000;

// G.711 mu-law, the encoding that applets play.
quint8 muLaw(double sample)
{
    // The standard G.711 bias and clip values. After clipping and biasing, s stays at or below
    // 32767, inside 15 bits.
    constexpr int Bias = 0x84, Clip = 32635;
    int s = int(std::lround(std::clamp(sample, -1.0, 1.0) * 32767));
    const int sign = s < 0 ? 0x80 : 0;
    s = std::min(std::abs(s), Clip) + Bias;
    int exponent = 7;
    // The exponent is the position of the highest set bit among bits 14 down to 7. Example:
    // silence gives s=132, so the exponent is 0 and the mantissa is (132>>3)&15 = 0.
    for (int mask = 0x4000; !(s & mask) && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (s >> (exponent + 3)) & 0x0F;
    // G.711 stores every bit inverted, so silence encodes as 0xFF.
    return quint8(~(sign | (exponent << 4) | mantissa));
}

bool writeAu(const std::vector<double>& samples, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    auto be32 = [&f](quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        f.write(b, 4);
    };
    // Sun .au header: magic, then five big-endian 32-bit fields, 24 bytes in all, after which the
    // data begins.
    f.write(".snd", 4);
    be32(24);                      // header size
    // One byte per mu-law sample, so the data size equals the sample count.
    be32(quint32(samples.size())); // data size
    be32(1);                       // 8-bit mu-law
    be32(SampleRate);
    be32(1); // mono
    QByteArray data;
    for (double s : samples)
        data.append(char(muLaw(s)));
    // Success reflects only whether every sample byte was written.
    return f.write(data) == data.size();
}

std::vector<double> tones(double seconds, const std::function<double(double t)>& f)
{
    // The sample count truncates: 0.045 seconds at 8000 Hz gives 360 samples.
    std::vector<double> out(size_t(seconds * SampleRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = f(double(i) / SampleRate);
    return out;
}

std::vector<double> clickSound()
{
    QRandomGenerator rng(3);
    // An 1800 Hz tone plus noise under an envelope that falls to about 0.0007 by the end. The
    // seeded generator is called in sample order, so the noise repeats on every run.
    return tones(0.045, [&rng](double t) {
        const double env = std::exp(-t * 160);
        return env * (0.55 * std::sin(2 * M_PI * 1800 * t) + 0.35 * (rng.generateDouble() * 2 - 1));
    });
}

std::vector<double> popSound()
{
    return tones(0.09, [](double t) {
        // The frequency term falls linearly from 900 to 450 over the 0.09 seconds, giving a
        // downward sweep.
        const double f = 900 - 5000 * t;
        return 0.8 * std::exp(-t * 45) * std::sin(2 * M_PI * f * t);
    });
}

std::vector<double> chimeSound()
{
    return tones(0.6, [](double t) {
        const double a = std::exp(-t * 6) * std::sin(2 * M_PI * 880 * t);
        // A second, higher note enters 0.12 seconds after the first and decays at the same rate.
        const double b = t > 0.12 ? std::exp(-(t - 0.12) * 6) * std::sin(2 * M_PI * 1318.5 * (t - 0.12)) : 0;
        // A 4 ms linear ramp starts the sound from zero. The scale of 0.45 keeps two full notes
        // within plus or minus 0.9.
        const double attack = std::min(1.0, t / 0.004);
        return 0.45 * attack * (a + b);
    });
}

std::vector<double> tickSound()
{
    // 20 ms, or 160 samples, of a fast-decaying 3200 Hz tone.
    return tones(0.02, [](double t) { return 0.7 * std::exp(-t * 400) * std::sin(2 * M_PI * 3200 * t); });
}

// ---- Main -------------------------------------------------------------------------------------

int failures = 0;

// Reports each file and counts failures; main returns 1 if any write failed.
void check(bool ok, const QString& path)
{
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(QDir::toNativeSeparators(path)));
    if (!ok)
        ++failures;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication exists, so that painting works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with status 2, before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_media DATA_FOLDER\n");
        return 2;
    }
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString library = data.filePath(QStringLiteral("Button Images"));
    const QString sounds = data.filePath(QStringLiteral("Sounds"));
    // mkpath also creates missing parent folders. If it fails, the later writes report FAILED for
    // each file.
    QDir().mkpath(library);
    QDir().mkpath(sounds);

    // Files the templates use lie beside them, where opening a template finds them; the same
    // files fill the "Button Images" and "Sounds" folders that the pickers start in.
    auto gif = [&](const QImage& img, QColor matte, const QString& name) {
        check(writeGif(img, matte, data.filePath(name)), data.filePath(name));
        check(writeGif(img, matte, library + u'/' + name), library + u'/' + name);
    };
    auto jpeg = [&](const QImage& img, const QString& name) {
        check(img.save(data.filePath(name), "JPG", 90), data.filePath(name));
        check(img.save(library + u'/' + name, "JPG", 90), library + u'/' + name);
    };
    auto au = [&](const std::vector<double>& s, const QString& name) {
        check(writeAu(s, data.filePath(name)), data.filePath(name));
        check(writeAu(s, sounds + u'/' + name), sounds + u'/' + name);
    };

    const struct {
        const char* name;
        IconArt art;
    } icons[] = {{"home", drawHome},     {"mail", drawMail}, {"info", drawInfo},
                 {"search", drawSearch}, {"star", drawStar}, {"cart", drawCart}};
    const QColor slate(0x2b, 0x4a, 0x6f), hot(0xe8, 0x73, 0x1a), white(0xff, 0xff, 0xff);
    const QColor lightMatte(0xe6, 0xea, 0xf0), darkMatte(0x24, 0x3b, 0x5a);
    // Each icon gives four GIFs: 20 px in slate and orange flattened onto the light matte, and 28
    // px in white and yellow onto the dark matte.
    for (const auto& icon : icons) {
        const QString n = QLatin1String(icon.name);
        gif(renderIcon(icon.art, 20, slate), lightMatte, n + QStringLiteral("20.gif"));
        gif(renderIcon(icon.art, 20, hot), lightMatte, n + QStringLiteral("20_hot.gif"));
        gif(renderIcon(icon.art, 28, white), darkMatte, n + QStringLiteral("28.gif"));
        gif(renderIcon(icon.art, 28, QColor(0xff, 0xd0, 0x4a)), darkMatte, n + QStringLiteral("28_hot.gif"));
    }

    const QColor pillMatte(0xf4, 0xf6, 0xfa);
    gif(renderPill(110, 30, QColor(0x6f, 0xa8, 0xf0), QColor(0x1f, 0x5f, 0xbf), QColor(0x17, 0x48, 0x94),
                   false),
        pillMatte, QStringLiteral("pill_blue.gif"));
    gif(renderPill(110, 30, QColor(0xff, 0xc0, 0x6a), QColor(0xe8, 0x73, 0x1a), QColor(0xb0, 0x55, 0x10),
                   false),
        pillMatte, QStringLiteral("pill_orange.gif"));
    // The pressed pill swaps its gradient and has no gloss.
    gif(renderPill(110, 30, QColor(0xf0, 0x9a, 0x40), QColor(0xc2, 0x5a, 0x0c), QColor(0x8c, 0x40, 0x08),
                   true),
        pillMatte, QStringLiteral("pill_pressed.gif"));

    // Flat pills are flattened onto white, so their antialiased rims blend toward white.
    gif(renderFlatPill(104, 32, QColor(0x0f, 0x76, 0x6e)), white, QStringLiteral("pill_teal.gif"));
    gif(renderFlatPill(104, 32, QColor(0x11, 0x5e, 0x59)), white, QStringLiteral("pill_teal_hot.gif"));
    gif(renderFlatPill(104, 32, QColor(0x13, 0x4e, 0x4a)), white, QStringLiteral("pill_teal_down.gif"));
    // A solid, fully opaque bar, so writeGifFile keeps every pixel and uses no transparency.
    QImage underline(72, 3, QImage::Format_ARGB32);
    underline.fill(QColor(0x25, 0x63, 0xeb));
    gif(underline, white, QStringLiteral("underline_blue.gif"));
    // All JPEGs are saved at quality 90.
    jpeg(renderNightCity(600, 44), QStringLiteral("night.jpg"));

    jpeg(renderSunset(480, 40), QStringLiteral("sunset.jpg"));
    jpeg(renderBrushedSteel(640, 32), QStringLiteral("steel.jpg"));
    jpeg(renderPaper(200, 200), QStringLiteral("paper.jpg"));

    au(clickSound(), QStringLiteral("click.au"));
    au(popSound(), QStringLiteral("pop.au"));
    au(chimeSound(), QStringLiteral("chime.au"));
    au(tickSound(), QStringLiteral("tick.au"));

    // Nonzero when any file failed, even though the rest were still written.
    return failures ? 1 : 0;
}
