/*
 * Builds a GIF89a byte stream from the TTestGif fields in this order: the header and logical
 * screen, an optional global colour map and an optional transparency extension. One image
 * descriptor follows, then LZW data made only of literal codes, split into length-prefixed
 * sub-blocks and closed by the trailer. TBitWriter packs the codes least significant bit first, as
 * GIF requires.
 */
#include "tests/render/TestGif.h"

#include <algorithm>

namespace {

// Writes a 16-bit value low byte first, the byte order of every GIF size field.
void putWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

struct TBitWriter {
    QByteArray bytes;
    quint32 buffer = 0;
    int count = 0;
    // Appends code above the pending bits and emits whole bytes, so fewer than 8 bits remain
    // pending after each call.
    void put(int code, int width)
    {
        buffer |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            bytes.append(char(buffer & 0xFF));
            buffer >>= 8;
            count -= 8;
        }
    }
    void flush()
    {
        // Pads a last partial byte with zero bits, then resets so the writer can be reused.
        if (count > 0)
            bytes.append(char(buffer & 0xFF));
        buffer = 0;
        count = 0;
    }
};

} // namespace

QByteArray TTestGif::encode() const
{
    // Finds the smallest bits with 2^bits at least the colour count, never below 1; 5 colours give
    // bits 3 and an 8-entry map.
    int bits = 1;
    while ((1 << bits) < colors.size())
        ++bits;
    const int mapSize = 1 << bits;
    QByteArray out("GIF89a");
    putWord(out, screenWidth);
    putWord(out, screenHeight);
    // Packed field: map present, with bits - 1 in both the colour resolution and the size fields,
    // e.g. 0xA2 for bits 3; zero means no global map.
    out.append(char(globalMap ? (0x80 | ((bits - 1) << 4) | (bits - 1)) : 0));
    out.append(char(0));
    out.append(char(0));
    if (globalMap)
        for (int i = 0; i < mapSize; ++i) {
            // Entries past the given colours are padded with black.
            const QRgb c = i < colors.size() ? colors[i] : 0;
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
    if (transparent >= 0) {
        out.append("\x21\xF9\x04\x01\x00\x00", 6);
        out.append(char(transparent));
        out.append(char(0));
    }
    out.append(char(0x2C));
    putWord(out, frameLeft);
    putWord(out, frameTop);
    putWord(out, frameWidth ? frameWidth : screenWidth);
    putWord(out, frameHeight ? frameHeight : screenHeight);
    out.append(char(interlaced ? 0x40 : 0));

    // GIF needs a minimum code size of at least 2. Two colours give minimum 2, clear code 4, end
    // code 5, width 3 and a clear every 2 indexes. 256 colours give clear 256, width 9 and a clear
    // every 254.
    const int minCodeSize = std::max(2, bits);
    const int clear = 1 << minCodeSize;
    const int width = minCodeSize + 1;
    out.append(char(minCodeSize));
    TBitWriter writer;
    // After a clear code the table grows by one entry per code; clearing before it reaches the
    // next power of two keeps every code `width` bits wide.
    const int runLength = clear - 2;
    int run = runLength;
    for (int index : indexes) {
        if (run == runLength) {
            writer.put(clear, width);
            run = 0;
        }
        writer.put(index, width);
        ++run;
    }
    // End-of-information code, one above the clear code.
    writer.put(clear + 1, width);
    writer.flush();
    // Each sub-block carries at most 255 bytes after its length byte; the zero byte after the loop
    // ends the data.
    for (qsizetype i = 0; i < writer.bytes.size(); i += 255) {
        const QByteArray block = writer.bytes.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}
