/*
 * Converts settings values to and from their stored forms: comma text for string lists, a typed
 * binary wrapper around that text, and a scramble. The scramble XORs a payload with a
 * pseudo-random stream keyed by type code and length, and guards it with a checksum. Scrambled
 * string lists nest the binary list form inside the scramble.
 */
#include "platform/SettingForms.h"

#include <QtEndian>

namespace {

bool needsQuotes(const QString& entry)
{
    // An empty entry is quoted so that it survives as "" rather than vanishing between two commas.
    if (entry.isEmpty())
        return true;
    for (QChar c : entry)
        if (c.unicode() <= ' ' || c == u',' || c == u'"')
            return true;
    return false;
}

void appendLe32(QByteArray& out, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

// Reads four bytes at `at` without checking; callers check the length first.
quint32 readLe32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// A small xorshift stream; the same key gives the same bytes on every platform.
class KeyStream {
public:
    // A zero state would stay zero under xorshift, so a zero seed is replaced.
    explicit KeyStream(quint32 seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    char next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return char(m_state >> 24);
    }

private:
    quint32 m_state;
};

constexpr char ScrambleMagic[] = {'Q', 'M', 'S', '1'};
constexpr quint32 ScrambleKey = 0x6B1E7A53u;

quint32 checksum(const QByteArray& data)
{
    quint32 h = 2166136261u; // FNV-1a
    for (char c : data)
        h = (h ^ quint8(c)) * 16777619u;
    return h;
}

QByteArray xorStream(const QByteArray& data, quint32 typeCode)
{
    // The stream depends only on the type code and the length, which the scrambled bytes keep.
    // Running this again on its output therefore gives the input back.
    KeyStream key(ScrambleKey ^ (typeCode * 0x01000193u) ^ quint32(data.size()));
    QByteArray out = data;
    for (char& c : out)
        c = char(c ^ key.next());
    return out;
}

} // namespace

QString toCommaText(const QStringList& list)
{
    QStringList parts;
    parts.reserve(list.size());
    for (const QString& entry : list) {
        if (needsQuotes(entry)) {
            QString quoted = entry;
            quoted.replace(u'"', QStringLiteral("\"\""));
            parts.append(u'"' + quoted + u'"');
        } else {
            parts.append(entry);
        }
    }
    return parts.join(u',');
}

QStringList fromCommaText(const QString& text)
{
    QStringList list;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= ' ' && text[i].unicode() != 0)
            ++i;
    };
    skipBlanks();
    // Example: a b,"c""d", gives a, b, c"d and an empty entry. A blank ends an unquoted entry, a
    // doubled quote inside quotes is one quote, and the final comma adds the empty last entry.
    while (i < n) {
        QString entry;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        entry += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
        } else {
            while (i < n && text[i] != u',' && text[i].unicode() > ' ')
                entry += text[i++];
        }
        list.append(entry);
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            if (i == n)
                list.append(QString()); // a trailing comma ends with an empty entry
        }
    }
    return list;
}

QByteArray encodeStringList(const QStringList& list)
{
    const QByteArray text = list.isEmpty() ? QByteArray() : toCommaText(list).toUtf8();
    QByteArray out;
    appendLe32(out, StringListTypeCode);
    appendLe32(out, quint32(text.size()));
    out.append(text);
    return out;
}

std::optional<QStringList> decodeStringList(const QByteArray& data)
{
    if (data.size() < 8 || readLe32(data, 0) != StringListTypeCode)
        return std::nullopt;
    const quint32 count = readLe32(data, 4);
    // The count must equal the bytes after the header exactly. For example, {"a","b"} encodes as
    // 7, 3, then "a,b" (11 bytes), and a single byte more or less is refused.
    if (count != quint32(data.size() - 8))
        return std::nullopt;
    const QByteArray text = data.mid(8);
    if (text.isEmpty())
        return QStringList();
    return fromCommaText(QString::fromUtf8(text));
}

QByteArray scrambleValue(quint32 typeCode, const QByteArray& payload)
{
    // Layout: four magic bytes, the type code, the checksum of the plain payload, then the XORed
    // payload, so there are 12 bytes before the data.
    QByteArray out(ScrambleMagic, sizeof ScrambleMagic);
    appendLe32(out, typeCode);
    appendLe32(out, checksum(payload));
    out.append(xorStream(payload, typeCode));
    return out;
}

std::optional<QByteArray> unscrambleValue(quint32 typeCode, const QByteArray& data)
{
    if (data.size() < 12 || !data.startsWith(QByteArray(ScrambleMagic, sizeof ScrambleMagic)) ||
        readLe32(data, 4) != typeCode)
        return std::nullopt;
    const QByteArray payload = xorStream(data.mid(12), typeCode);
    if (checksum(payload) != readLe32(data, 8))
        return std::nullopt;
    return payload;
}
