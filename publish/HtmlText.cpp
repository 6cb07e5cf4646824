/*
 * Works out how an HTML page's bytes are encoded and turns pieces of the page into text the way a
 * browser reads them. htmlEncoding decides the encoding from a byte-order mark, then from a META
 * tag in the first 1024 bytes, then from whether the whole page is valid UTF-8. tokenizablePage
 * then gives the tokenizer bytes it can scan, converting UTF-16 to UTF-8 and updating the encoding
 * to match. decodeHtmlPiece turns byte slices into text, and htmlAttributeValue adds the browser's
 * rules for values: NUL and CR handling, and character references, which decodeReference resolves
 * against the sorted entity table. The ASCII scans let the common all-ASCII cases skip the
 * decoders.
 */
#include "publish/HtmlText.h"

#include "document/ProjectFileText.h"
#include "publish/HtmlEntityTable.h"
#include "publish/HtmlTokenizer.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isAsciiAlnum(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// What numeric references to 0x80..0x9F stand for (Windows-1252); 0 keeps the value.
constexpr char16_t C1Replacements[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendCodePoint(QString& out, char32_t c)
{
    // Code points from U+10000 up become a surrogate pair; lower ones take one UTF-16 unit.
    if (c >= 0x10000) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

const THtmlEntity* findEntity(std::string_view name)
{
    const THtmlEntity* begin = htmlEntityTable;
    const THtmlEntity* end = htmlEntityTable + htmlEntityCount;
    // A binary search, which works because the table is sorted by name in byte order, the same
    // order that std::string_view's < uses; only an exact match is returned.
    const THtmlEntity* found =
        std::lower_bound(begin, end, name, [](const THtmlEntity& e, std::string_view n) {
            return std::string_view(e.name) < n;
        });
    return found != end && std::string_view(found->name) == name ? found : nullptr;
}

// The reference at text[at] == '&': appends what it stands for and returns the index after it,
// or returns `at` when it is no reference.
qsizetype decodeReference(QStringView text, qsizetype at, QString& out)
{
    const qsizetype size = text.size();
    qsizetype i = at + 1;
    // Numeric form: "&#65;" and "&#x41;" both append "A". The ";" is optional, so "&#65 " also
    // appends "A" and returns the index of the blank.
    if (i < size && text[i] == u'#') {
        ++i;
        const bool hex = i < size && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype digitsBegin = i;
        char32_t value = 0;
        for (; i < size; ++i) {
            const char16_t c = text[i].unicode();
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0)
                break;
            // Past U+10FFFF the value only needs to stay too large.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
        }
        // "&#" or "&#x" with no digits is no reference, and the caller keeps the "&" as text.
        if (i == digitsBegin)
            return at;
        if (i < size && text[i] == u';')
            ++i;
        // Zero, values past U+10FFFF and surrogate halves become U+FFFD; in 0x80..0x9F the table
        // applies where its entry is nonzero.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        else if (value >= 0x80 && value <= 0x9F && C1Replacements[value - 0x80])
            value = C1Replacements[value - 0x80];
        appendCodePoint(out, value);
        return i;
    }
    // The longest name that the text starts with.
    char name[40];
    qsizetype length = 0;
    // At most 32 letters and digits are gathered, plus one ";" afterwards, so the 40-byte buffer
    // is never overrun.
    while (i + length < size && length < 32 && isAsciiAlnum(text[i + length].unicode())) {
        name[length] = char(text[i + length].unicode());
        ++length;
    }
    if (length == 0)
        return at;
    qsizetype full = length;
    if (i + length < size && text[i + length] == u';')
        name[full++] = ';';
    // Prefixes are tried from the longest down, with the ";" included when present. For "&notx"
    // the names "notx", "not", "no" and "n" are looked up in that order.
    for (qsizetype n = full; n > 0; --n) {
        const THtmlEntity* e = findEntity(std::string_view(name, size_t(n)));
        if (!e)
            continue;
        const qsizetype after = i + n;
        // Inside attribute values a name without ";" before "=" or a letter or digit stays text.
        if (name[n - 1] != ';' && after < size &&
            (text[after] == u'=' || isAsciiAlnum(text[after].unicode())))
            return at;
        appendCodePoint(out, e->first);
        if (e->second)
            appendCodePoint(out, e->second);
        return after;
    }
    return at;
}

// Sixteen bytes from `p` are ASCII.
inline bool asciiChunk(const char* p)
{
    // memcpy reads unaligned bytes. OR-ing both words keeps any high bit, which marks a byte of
    // 0x80 or above.
    std::uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return ((a | b) & 0x8080808080808080u) == 0;
}

bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 16 <= size; i += 16)
        if (!asciiChunk(p + i))
            return false;
    for (; i < size; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// ASCII without NUL, CR or "&": a value that reads as it is written, as most values do. Sixteen
// bytes are looked at a time where the processor can.
bool isPlainAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), amp = _mm_set1_epi8('&');
    for (; i + 16 <= size; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, amp));
        // cmpeq gives 0xFF for NUL, CR or "&". OR-ing that with the bytes themselves sets the top
        // bit for those bytes and for any non-ASCII byte, and movemask collects the top bits.
        if (_mm_movemask_epi8(_mm_or_si128(v, special)) != 0)
            return false;
    }
#endif
    // This loop handles the tail, or every byte where SSE2 is not available.
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80 || c == 0 || c == '\r' || c == '&')
            return false;
    }
    return true;
}

// Sixty-four bytes from `p` are ASCII.
inline bool asciiBlock(const char* p)
{
#if defined(__SSE2__)
    auto load = [p](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)); };
    return _mm_movemask_epi8(
               _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)))) == 0;
#else
    return asciiChunk(p) && asciiChunk(p + 16) && asciiChunk(p + 32) && asciiChunk(p + 48);
#endif
}

// QByteArrayView::isValidUtf8(), with the ASCII runs that make up most pages passed over sixteen
// bytes at a time. A stretch that holds other bytes is checked up to the next chunk of ASCII,
// where a character starts again, so checking stretch by stretch gives the same answer.
bool isValidUtf8(QByteArrayView page)
{
    const char* p = page.data();
    const qsizetype size = page.size();
    qsizetype i = 0;
    for (;;) {
        // ASCII is skipped in 64-byte blocks first, then in 16-byte chunks.
        while (i + 64 <= size && asciiBlock(p + i))
            i += 64;
        while (i + 16 <= size && asciiChunk(p + i))
            i += 16;
        // With fewer than 16 bytes left, the tail is checked whole.
        if (i + 16 > size)
            return QByteArrayView(p + i, size - i).isValidUtf8();
        qsizetype end = i + 16;
        // The stretch grows up to the next all-ASCII chunk. An ASCII byte never continues a
        // multi-byte character, so cutting there gives the same answer as checking the whole page.
        while (end + 16 <= size && !asciiChunk(p + end))
            end += 16;
        // When no ASCII chunk follows, the stretch runs to the end and takes the tail under 16
        // bytes with it.
        if (end + 16 > size)
            end = size;
        if (!QByteArrayView(p + i, end - i).isValidUtf8())
            return false;
        i = end;
    }
}

bool isUtf8Label(QByteArrayView l)
{
    // UTF-16 labels count as UTF-8 here too, so a page whose META names UTF-16 without a
    // byte-order mark is read as UTF-8.
    for (const char* name : {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                             "x-unicode20utf8", "utf-16", "utf-16le", "utf-16be", "unicode", "ucs-2",
                             "csunicode", "iso-10646-ucs-2", "unicodefeff", "unicodefffe"})
        if (l == name)
            return true;
    return false;
}

bool isWindows1252Label(QByteArrayView l)
{
    for (const char* name : {"windows-1252", "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1",
                             "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1",
                             "iso_8859-1:1987", "l1", "latin1", "us-ascii", "x-cp1252"})
        if (l == name)
            return true;
    return false;
}

bool encodingFromLabel(QByteArrayView label, THtmlEncoding& encoding)
{
    const QByteArray l = asciiLower(QByteArrayView(label).trimmed());
    if (l.isEmpty())
        return false;
    if (isUtf8Label(l)) {
        encoding.kind = THtmlEncoding::Utf8;
        return true;
    }
    if (isWindows1252Label(l)) {
        encoding.kind = THtmlEncoding::Windows1252;
        return true;
    }
    // Any other label is accepted only if Qt has a decoder for it; otherwise this returns false
    // and the META scan goes on to the next tag.
    QStringDecoder probe(l.constData());
    if (!probe.isValid())
        return false;
    encoding.kind = THtmlEncoding::Other;
    encoding.name = l;
    return true;
}

// The charset in a META content value: "...charset=NAME" (quoted or up to a blank or ";").
QByteArrayView charsetInContent(QByteArrayView content)
{
    // Matching is case-insensitive on a lowered copy, and the positions found are used on
    // `content` itself. Example: "text/html; charset=UTF-8" gives "UTF-8", and "charset='x'" gives
    // x.
    const QByteArray lower = asciiLower(content);
    qsizetype at = 0;
    for (;;) {
        at = lower.indexOf("charset", at);
        if (at < 0)
            return {};
        qsizetype i = at + 7;
        while (i < content.size() && THtmlTokenizer::isSpace(content[i]))
            ++i;
        if (i >= content.size() || content[i] != '=') {
            // When "charset" has no "=" after it, the search goes on from there.
            at = i;
            continue;
        }
        ++i;
        while (i < content.size() && THtmlTokenizer::isSpace(content[i]))
            ++i;
        if (i >= content.size())
            return {};
        if (content[i] == '"' || content[i] == '\'') {
            const qsizetype close = content.indexOf(content[i], i + 1);
            // An unclosed quote gives no charset.
            return close < 0 ? QByteArrayView() : content.sliced(i + 1, close - i - 1);
        }
        qsizetype end = i;
        while (end < content.size() && !THtmlTokenizer::isSpace(content[end]) && content[end] != ';')
            ++end;
        return content.sliced(i, end - i);
    }
}

bool metaEncoding(QByteArrayView head, THtmlEncoding& encoding)
{
    THtmlTokenizer tokenizer(head);
    THtmlTag tag;
    // The first META that yields a usable label wins. Its charset attribute is tried before
    // http-equiv with content.
    while (tokenizer.next(tag)) {
        if (tag.endTag || tag.element != THtmlElement::Meta)
            continue;
        if (const THtmlAttribute* charset = tokenizer.attribute(tag, "charset"))
            if (encodingFromLabel(tokenizer.slice(charset->value), encoding))
                return true;
        const THtmlAttribute* equiv = tokenizer.attribute(tag, "http-equiv");
        const THtmlAttribute* content = tokenizer.attribute(tag, "content");
        if (equiv && content && tokenizer.is(equiv->value, "content-type") &&
            encodingFromLabel(charsetInContent(tokenizer.slice(content->value)), encoding))
            return true;
    }
    return false;
}

} // namespace

THtmlEncoding htmlEncoding(QByteArrayView page)
{
    THtmlEncoding e;
    // A byte-order mark decides first, and its size is recorded so that later steps can skip it.
    if (page.startsWith("\xEF\xBB\xBF")) {
        e.kind = THtmlEncoding::Utf8;
        e.bomSize = 3;
    } else if (page.startsWith("\xFF\xFE")) {
        e.kind = THtmlEncoding::Utf16LE;
        e.bomSize = 2;
    } else if (page.startsWith("\xFE\xFF")) {
        e.kind = THtmlEncoding::Utf16BE;
        e.bomSize = 2;
    } else if (!metaEncoding(page.first(std::min<qsizetype>(page.size(), 1024)), e)) {
        e.kind = isValidUtf8(page) ? THtmlEncoding::Utf8 : THtmlEncoding::Windows1252;
    }
    return e;
}

QByteArray tokenizablePage(const QByteArray& page, THtmlEncoding& encoding)
{
    if (encoding.kind != THtmlEncoding::Utf16LE && encoding.kind != THtmlEncoding::Utf16BE)
        return encoding.bomSize ? page.sliced(encoding.bomSize) : page;
    QStringDecoder decoder(encoding.kind == THtmlEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE);
    const QString text = decoder(QByteArrayView(page).sliced(encoding.bomSize));
    // The page is now UTF-8 without a mark, and `encoding` is rewritten to say so; slices of the
    // returned bytes must be decoded with the updated value.
    encoding = THtmlEncoding{THtmlEncoding::Utf8, {}, 0};
    return text.toUtf8();
}

QString decodeHtmlPiece(QByteArrayView bytes, const THtmlEncoding& encoding)
{
    // ASCII reads the same in both, and Latin-1 is the fastest decoder.
    if ((encoding.kind == THtmlEncoding::Utf8 || encoding.kind == THtmlEncoding::Windows1252) &&
        isAscii(bytes))
        return QString::fromLatin1(bytes);
    switch (encoding.kind) {
    case THtmlEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case THtmlEncoding::Windows1252: {
        // One output character per input byte.
        QString out(bytes.size(), Qt::Uninitialized);
        decodeWindows1252(bytes.data(), bytes.size(), reinterpret_cast<char16_t*>(out.data()));
        return out;
    }
    case THtmlEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE)(bytes);
    case THtmlEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE)(bytes);
    case THtmlEncoding::Other:
        break;
    }
    QStringDecoder decoder(encoding.name.constData());
    // A name with no decoder falls back to Latin-1.
    return decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
}

QString decodeCharacterReferences(QStringView text)
{
    const qsizetype first = text.indexOf(u'&');
    // Shortcut: with no "&" there is nothing to decode.
    if (first < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    out += text.first(first);
    for (qsizetype i = first; i < text.size();) {
        if (text[i] != u'&') {
            // The run up to the next "&" is copied in one step.
            const qsizetype next = text.indexOf(u'&', i);
            const qsizetype end = next < 0 ? text.size() : next;
            out += text.sliced(i, end - i);
            i = end;
            continue;
        }
        const qsizetype after = decodeReference(text, i, out);
        // An "&" that starts no reference stays as text. Example: "x &#66; & y" becomes "x B & y".
        if (after == i) {
            out += u'&';
            ++i;
        } else {
            i = after;
        }
    }
    return out;
}

bool changesInAttribute(QStringView text)
{
    // Decoded text goes into a scratch string that is thrown away; only whether anything was
    // consumed matters.
    QString scratch;
    for (qsizetype i = text.indexOf(u'&'); i >= 0; i = text.indexOf(u'&', i + 1))
        if (decodeReference(text, i, scratch) != i)
            return true;
    return false;
}

QString htmlAttributeValue(QByteArrayView raw, const THtmlEncoding& encoding)
{
    // Plain ASCII reads the same decoded or not, so it skips decoding, NUL and CR handling and
    // reference lookup.
    if ((encoding.kind == THtmlEncoding::Utf8 || encoding.kind == THtmlEncoding::Windows1252) &&
        isPlainAscii(raw))
        return QString::fromLatin1(raw);
    QString text = decodeHtmlPiece(raw, encoding);
    // A browser reads a NUL in a value as the replacement character.
    if (text.contains(QChar(0)))
        text.replace(QChar(0), QChar(0xFFFD));
    if (text.contains(u'\r')) {
        // Pairs go first, so "\r\n" becomes one "\n" and not two; a lone CR then becomes "\n".
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
    }
    // References are decoded last, so a "&#13;" yields a CR that is kept.
    return text.contains(u'&') ? decodeCharacterReferences(text) : text;
}
