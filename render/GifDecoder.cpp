#include "render/GifDecoder.h"

#include "render/ImageLimits.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

namespace {

struct TMemoryReader {
    const GifByteType* data;
    size_t size;
    size_t position;
};

int readFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* reader = static_cast<TMemoryReader*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), reader->size - reader->position);
    std::memcpy(buffer, reader->data + reader->position, n);
    reader->position += n;
    return int(n);
}

struct TGifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using TGifFile = std::unique_ptr<GifFileType, TGifCloser>;

QString gifError(int code)
{
    const char* text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

// Reads the extension blocks up to the next record; remembers the transparent colour of a
// graphic control block.
bool readExtension(GifFileType* gif, int& transparent, QString& error)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        error = gifError(gif->Error);
        return false;
    }
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
            transparent = gcb.TransparentColor;
    }
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            error = gifError(gif->Error);
            return false;
        }
    }
    return true;
}

bool readFrame(GifFileType* gif, int transparent, QImage& picture, QString& error)
{
    if (DGifGetImageDesc(gif) != GIF_OK) {
        error = gifError(gif->Error);
        return false;
    }
    const GifImageDesc& frame = gif->Image;
    const long long right = (long long)frame.Left + frame.Width;
    const long long bottom = (long long)frame.Top + frame.Height;
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0 || right > gif->SWidth ||
        bottom > gif->SHeight) {
        error = QStringLiteral("the first frame lies outside the picture");
        return false;
    }
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) {
        error = QStringLiteral("the picture has no colour map");
        return false;
    }
    QImage image(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for the picture");
        return false;
    }
    image.fill(0);
    std::vector<QRgb> palette(size_t(map->ColorCount));
    for (int i = 0; i < map->ColorCount; ++i)
        palette[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);

    static constexpr int InterlaceStart[] = {0, 4, 2, 1};
    static constexpr int InterlaceStep[] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? InterlaceStart[pass] : 0;
        const int step = frame.Interlace ? InterlaceStep[pass] : 1;
        for (int row = start; row < frame.Height; row += step) {
            if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) {
                error = gifError(gif->Error);
                return false;
            }
            QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(frame.Top + row)) + frame.Left;
            for (int x = 0; x < frame.Width; ++x) {
                const int index = line[size_t(x)];
                if (index == transparent)
                    continue;
                if (index >= map->ColorCount) {
                    error = QStringLiteral("a pixel refers to colour %1 of a %2-colour map")
                                .arg(index)
                                .arg(map->ColorCount);
                    return false;
                }
                out[x] = palette[size_t(index)];
            }
        }
    }
    picture = image;
    return true;
}

} // namespace

bool decodeGif(const QByteArray& data, QImage& picture, QString& error)
{
    picture = QImage();
    TMemoryReader reader{reinterpret_cast<const GifByteType*>(data.constData()), size_t(data.size()), 0};
    int openError = 0;
    TGifFile gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif) {
        error = gifError(openError);
        return false;
    }
    if (!imageSizeAllowed(gif->SWidth, gif->SHeight)) {
        error = QStringLiteral("the picture is too large or empty (%1 x %2 pixels)")
                    .arg(gif->SWidth)
                    .arg(gif->SHeight);
        return false;
    }
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            error = gifError(gif->Error);
            return false;
        }
        switch (record) {
        case EXTENSION_RECORD_TYPE:
            if (!readExtension(gif.get(), transparent, error))
                return false;
            break;
        case IMAGE_DESC_RECORD_TYPE:
            return readFrame(gif.get(), transparent, picture, error);
        case TERMINATE_RECORD_TYPE:
            error = QStringLiteral("the file holds no picture");
            return false;
        default:
            error = QStringLiteral("unexpected record in the file");
            return false;
        }
    }
}
