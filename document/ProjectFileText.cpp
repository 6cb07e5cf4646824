/*
 * Converts project-file bytes to text and back. Decoding strips a leading byte-order mark, then
 * reads the rest as UTF-8 or as Windows-1252 through the High table. Encoding tries Windows-1252
 * first and falls back to UTF-8 with the mark when a character has no byte. windows1252Byte
 * inverts the table lookup, so each of the 256 bytes decodes to a unit that encodes back to that
 * byte.
 */
#include "document/ProjectFileText.h"

#include <array>

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five unassigned bytes map to the C1 controls of the same
// number so that they survive a round trip.
constexpr std::array<char16_t, 32> High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArray Bom("\xEF\xBB\xBF", 3);

// Returns the byte for one UTF-16 unit, or -1 when there is none. ASCII and 0xA0..0xFF map to
// themselves; anything else is found by a linear scan of High, where index i gives byte 0x80 + i.
// Surrogates and most other characters return -1, which sends the caller to UTF-8.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(High.size()); ++i)
        if (High[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

void decodeWindows1252(const char* bytes, qsizetype size, char16_t* out)
{
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // One byte always gives exactly one UTF-16 unit, so `out` must have room for `size` units.
        out[i] = (b >= 0x80 && b < 0xA0) ? High[b - 0x80] : char16_t(b);
    }
}

QByteArrayView projectTextBody(QByteArrayView bytes, bool& utf8)
{
    // Only a mark at the very start selects UTF-8; without it the body is the whole input.
    utf8 = bytes.startsWith(QByteArrayView(Bom));
    return utf8 ? bytes.sliced(Bom.size()) : bytes;
}

QString decodeProjectLine(QByteArrayView bytes, bool utf8)
{
    if (bytes.isEmpty())
        return {};
    if (utf8) {
        // QString::fromUtf8 drops a byte-order mark at the start of what it converts.
        if (bytes.startsWith(QByteArrayView(Bom)))
            return QChar(0xFEFF) + QString::fromUtf8(bytes.sliced(Bom.size()));
        return QString::fromUtf8(bytes);
    }
    // Sized to the byte count because Windows-1252 gives one unit per byte; decodeWindows1252 then
    // writes straight into the string's buffer.
    QString text(bytes.size(), Qt::Uninitialized);
    decodeWindows1252(bytes.data(), bytes.size(), reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString decodeProjectText(const QByteArray& bytes)
{
    bool utf8 = false;
    const QByteArrayView body = projectTextBody(bytes, utf8);
    return decodeProjectLine(body, utf8);
}

bool appendWindows1252(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    // Grows by one byte per unit up front. On failure it shrinks back to `start`, so bytes already
    // in `out` are kept and nothing partial is left.
    out.resize(start + text.size());
    char* bytes = out.data() + start;
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = windows1252Byte(chars[i]);
        if (b < 0) {
            out.resize(start);
            return false;
        }
        bytes[i] = char(b);
    }
    return true;
}

QByteArray withUtf8Bom(QStringView text)
{
    // The mark is added even for empty text.
    return Bom + text.toUtf8();
}

QByteArray encodeProjectText(const QString& text)
{
    QByteArray out;
    if (!appendWindows1252(out, text))
        return withUtf8Bom(text);
    return out;
}

QString joinProjectLines(const QStringList& lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString& l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return text;
}
