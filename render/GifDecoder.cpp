#include "render/GifDecoder.h"

#include "render/ImageLimits.h"

#include <algorithm>
#include <array>
#include <cstring>

// The GIF format is read here rather than through a library: a browser shows every pixel that
// arrived before damage or the end of the file, grows the picture to hold a frame that lies
// outside the logical screen, and draws colours missing from the map black; doing the same
// needs control of the LZW stream pixel by pixel.

namespace {

struct TReader {
    const unsigned char* data;
    size_t size;
    size_t pos = 0;

    bool has(size_t n) const { return n <= size - pos; }
    unsigned byte() { return data[pos++]; }
    unsigned u16()
    {
        const unsigned v = unsigned(data[pos]) | unsigned(data[pos + 1]) << 8;
        pos += 2;
        return v;
    }
};

struct TColourMap {
    const unsigned char* rgb = nullptr;
    int count = 0;
};

// Reads a colour map of 2^(bits + 1) entries; false when the file ends inside it.
bool readColourMap(TReader& in, unsigned flags, TColourMap& map)
{
    if (!(flags & 0x80))
        return true;
    const int count = 2 << (flags & 7);
    if (!in.has(size_t(count) * 3))
        return false;
    map.rgb = in.data + in.pos;
    map.count = count;
    in.pos += size_t(count) * 3;
    return true;
}

// Skips data sub-blocks up to their terminator; false when the file ends first.
bool skipSubBlocks(TReader& in)
{
    for (;;) {
        if (!in.has(1))
            return false;
        const unsigned n = in.byte();
        if (n == 0)
            return true;
        if (!in.has(n))
            return false;
        in.pos += n;
    }
}

struct TFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    TColourMap map;
};

// Puts the frame's pixels, in the order the file sends them, into the picture.
class TPixelSink {
public:
    TPixelSink(QImage& image, const TFrame& frame, int transparent) : m_image(image), m_frame(frame)
    {
        // Colours the map lacks, and every colour when there is no map, are drawn black.
        m_palette.fill(0xFF000000u);
        for (int i = 0; i < std::min(frame.map.count, 256); ++i) {
            const unsigned char* c = frame.map.rgb + 3 * i;
            m_palette[size_t(i)] = qRgb(c[0], c[1], c[2]);
        }
        m_transparent = transparent;
        m_line = lineAt(0);
    }

    bool full() const { return m_row >= m_frame.height; }

    void put(unsigned index)
    {
        if (int(index) != m_transparent)
            m_line[m_x] = m_palette[index];
        if (++m_x < m_frame.width)
            return;
        m_x = 0;
        nextRow();
    }

private:
    QRgb* lineAt(int frameRow)
    {
        if (frameRow >= m_frame.height)
            return nullptr;
        return reinterpret_cast<QRgb*>(m_image.scanLine(m_frame.top + frameRow)) + m_frame.left;
    }

    void nextRow()
    {
        static constexpr int Start[] = {0, 4, 2, 1};
        static constexpr int Step[] = {8, 8, 4, 2};
        if (!m_frame.interlaced) {
            ++m_row;
        } else {
            // A finished row of an early pass also stands in for the rows below it that later
            // passes fill, so a file that ends early shows a coarse whole picture, as browsers
            // show it (for frames without a transparent colour); later passes overwrite the
            // copies.
            static constexpr int Covers[] = {8, 4, 2, 1};
            if (m_transparent < 0)
                for (int r = m_y + 1; r < std::min(m_y + Covers[m_pass], m_frame.height); ++r)
                    std::memcpy(lineAt(r), m_line, size_t(m_frame.width) * sizeof(QRgb));
            m_y += Step[m_pass];
            while (m_y >= m_frame.height && m_pass < 3) {
                ++m_pass;
                m_y = Start[m_pass];
            }
            ++m_row;
        }
        m_line = lineAt(m_frame.interlaced ? (m_row < m_frame.height ? m_y : m_frame.height) : m_row);
    }

    QImage& m_image;
    const TFrame& m_frame;
    std::array<QRgb, 256> m_palette{};
    int m_transparent = -1;
    QRgb* m_line = nullptr;
    int m_x = 0;
    int m_y = 0;    // the frame row being filled (interlaced order)
    int m_row = 0;  // rows filled so far
    int m_pass = 0; // interlace pass
};

// GIF's variable-width LZW over the frame's data sub-blocks. Stops at the end code, at a code
// that cannot occur, when the data ends or when the frame is full.
class TLzwDecoder {
public:
    TLzwDecoder(TReader& in, unsigned literalBits) : m_in(in), m_literalBits(literalBits) {}

    void run(TPixelSink& sink)
    {
        const unsigned clear = 1u << m_literalBits;
        const unsigned end = clear + 1;
        unsigned width = m_literalBits + 1;
        unsigned next = clear + 2;
        int previous = -1;
        unsigned code = 0;
        while (!sink.full() && readCode(width, code)) {
            if (code == clear) {
                width = m_literalBits + 1;
                next = clear + 2;
                previous = -1;
                continue;
            }
            if (code == end)
                return;
            if (previous < 0) {
                if (code >= clear)
                    return;
                sendString(code, sink);
                previous = int(code);
                continue;
            }
            if (code < next && code != clear && code != end) {
                const unsigned first = sendString(code, sink);
                add(unsigned(previous), first, next);
            } else if (code == next && next < TableSize) {
                const unsigned first = firstOf(unsigned(previous));
                add(unsigned(previous), first, next);
                sendString(code, sink);
            } else {
                return;
            }
            previous = int(code);
            if (next == (1u << width) && width < 12)
                ++width;
        }
    }

private:
    static constexpr unsigned TableSize = 4096;

    void add(unsigned prefix, unsigned suffix, unsigned& next)
    {
        if (next >= TableSize)
            return;
        m_prefix[next] = quint16(prefix);
        m_suffix[next] = quint8(suffix);
        m_length[next] = quint16(lengthOf(prefix) + 1);
        ++next;
    }

    unsigned lengthOf(unsigned code) const { return code < (1u << m_literalBits) ? 1 : m_length[code]; }

    unsigned firstOf(unsigned code) const
    {
        while (code >= (1u << m_literalBits))
            code = m_prefix[code];
        return code;
    }

    // Sends the string of `code` to the sink; returns its first literal.
    unsigned sendString(unsigned code, TPixelSink& sink)
    {
        const unsigned n = lengthOf(code);
        unsigned c = code;
        for (unsigned i = n; i-- > 0;) {
            if (c < (1u << m_literalBits)) {
                m_stack[i] = quint8(c);
            } else {
                m_stack[i] = m_suffix[c];
                c = m_prefix[c];
            }
        }
        for (unsigned i = 0; i < n && !sink.full(); ++i)
            sink.put(m_stack[i]);
        return m_stack[0];
    }

    bool readCode(unsigned width, unsigned& code)
    {
        while (m_bitCount < width) {
            if (m_blockLeft == 0) {
                if (m_ended || !m_in.has(1))
                    return false;
                m_blockLeft = m_in.byte();
                if (m_blockLeft == 0) {
                    m_ended = true;
                    return false;
                }
            }
            if (!m_in.has(1))
                return false;
            m_bits |= quint32(m_in.byte()) << m_bitCount;
            m_bitCount += 8;
            --m_blockLeft;
        }
        code = m_bits & ((1u << width) - 1);
        m_bits >>= width;
        m_bitCount -= width;
        return true;
    }

    TReader& m_in;
    unsigned m_literalBits;
    quint32 m_bits = 0;
    unsigned m_bitCount = 0;
    unsigned m_blockLeft = 0;
    bool m_ended = false;
    std::array<quint16, TableSize> m_prefix{};
    std::array<quint8, TableSize> m_suffix{};
    std::array<quint16, TableSize> m_length{};
    std::array<quint8, TableSize> m_stack{};
};

// Finds the first frame's descriptor and the transparent colour set before it. False when the
// file has no frame (it ends, or holds something else first).
bool findFirstFrame(TReader& in, TFrame& frame, int& transparent)
{
    for (;;) {
        if (!in.has(1))
            return false;
        const unsigned introducer = in.byte();
        if (introducer == 0x2C) {
            if (!in.has(9))
                return false;
            frame.left = int(in.u16());
            frame.top = int(in.u16());
            frame.width = int(in.u16());
            frame.height = int(in.u16());
            const unsigned flags = in.byte();
            frame.interlaced = flags & 0x40;
            TColourMap local;
            if (!readColourMap(in, flags, local))
                return false;
            if (local.rgb)
                frame.map = local;
            return true;
        }
        if (introducer != 0x21 || !in.has(1))
            return false;
        const unsigned label = in.byte();
        if (label == 0xF9 && in.has(5) && in.data[in.pos] >= 4) {
            const unsigned char* block = in.data + in.pos + 1;
            transparent = (block[0] & 1) ? int(block[3]) : -1;
        }
        if (!skipSubBlocks(in))
            return false;
    }
}

} // namespace

bool decodeGif(const QByteArray& data, QImage& picture, QString& error)
{
    picture = QImage();
    TReader in{reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())};
    if (!in.has(6) || (std::memcmp(in.data, "GIF87a", 6) != 0 && std::memcmp(in.data, "GIF89a", 6) != 0)) {
        error = QStringLiteral("not a GIF file");
        return false;
    }
    in.pos = 6;
    if (!in.has(7)) {
        error = QStringLiteral("the file ends before its header is complete");
        return false;
    }
    const int screenWidth = int(in.u16());
    const int screenHeight = int(in.u16());
    const unsigned flags = in.byte();
    in.pos += 2;
    TFrame frame;
    int transparent = -1;
    const bool framed = readColourMap(in, flags, frame.map) && findFirstFrame(in, frame, transparent);
    // A frame that does not fit the logical screen makes the picture large enough to hold it,
    // and a screen with a zero side takes the frame's.
    long long width = screenWidth;
    long long height = screenHeight;
    if (framed && frame.width > 0 && frame.height > 0) {
        width = std::max<long long>(width, (long long)frame.left + frame.width);
        height = std::max<long long>(height, (long long)frame.top + frame.height);
    }
    if (const QString tooLarge = imageSizeError(width, height); !tooLarge.isEmpty()) {
        error = tooLarge;
        return false;
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height);
        return false;
    }
    image.fill(0);
    if (framed && frame.width > 0 && frame.height > 0 && in.has(1)) {
        const unsigned literalBits = in.byte();
        if (literalBits >= 1 && literalBits <= 8) {
            TPixelSink sink(image, frame, transparent);
            TLzwDecoder(in, std::max(literalBits, 2u)).run(sink);
        }
    }
    picture = image;
    return true;
}
