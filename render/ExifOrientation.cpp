/*
 * Reads the orientation from an Exif APP1 payload. It skips the six-byte signature and takes the
 * byte order from "MM" or "II". It then checks the magic 42, follows the offset to the first
 * directory and scans that directory's 12-byte entries for tag 0x0112. Offsets count from the TIFF
 * header, and any failed check returns 1.
 */
#include "render/ExifOrientation.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned OrientationTag = 0x0112;
constexpr unsigned ShortType = 3;

struct TTiffReader {
    const unsigned char* data;
    std::size_t size;
    bool bigEndian;

    // Written as length <= size - offset so that offset + length can never overflow.
    bool has(std::size_t offset, std::size_t length) const
    {
        return offset <= size && length <= size - offset;
    }
    unsigned u16(std::size_t offset) const
    {
        return bigEndian ? unsigned(data[offset]) << 8 | data[offset + 1]
                         : unsigned(data[offset + 1]) << 8 | data[offset];
    }
    std::uint32_t u32(std::size_t offset) const
    {
        return bigEndian ? std::uint32_t(u16(offset)) << 16 | u16(offset + 2)
                         : std::uint32_t(u16(offset + 2)) << 16 | u16(offset);
    }
};

} // namespace

int exifOrientation(const unsigned char* data, std::size_t size)
{
    static constexpr unsigned char Signature[] = {'E', 'x', 'i', 'f', 0, 0};
    // The eight bytes past the signature hold the TIFF header read below: byte order, magic and
    // the directory offset.
    if (!data || size < sizeof Signature + 8 || std::memcmp(data, Signature, sizeof Signature) != 0)
        return 1;
    TTiffReader tiff{data + sizeof Signature, size - sizeof Signature, false};
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.bigEndian = true;
    else if (tiff.data[0] != 'I' || tiff.data[1] != 'I')
        return 1;
    if (tiff.u16(2) != 42)
        return 1;
    const std::size_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2))
        return 1;
    const unsigned entries = tiff.u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        // Each entry holds a tag (2 bytes), a type (2), a count (4) and a value (4); a single
        // SHORT sits in the first two value bytes.
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        if (!tiff.has(entry, 12))
            return 1;
        if (tiff.u16(entry) != OrientationTag)
            continue;
        // The first orientation entry decides: a wrong type or a count other than 1 gives 1, and
        // no later entry is tried.
        if (tiff.u16(entry + 2) != ShortType || tiff.u32(entry + 4) != 1)
            return 1;
        const unsigned value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}
