/*
 * Finds the version resource in a Windows PE image and answers queries on it. The steps are: check
 * the DOS and PE headers, read the optional header, read the section table, map the resource
 * table's address to a file offset, and walk the three-level resource directory to the first
 * version entry. Every read goes through ImageReader and u16/u32, which give empty or zero when
 * out of range. Any failure ends in an empty block, which means "no resource". fromBlock accepts
 * the block only when its root node's key is VS_VERSION_INFO. query, translations and stringValue
 * then walk that node tree by key.
 */
#include "platform/VersionResource.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace {

// Version resources are small; anything larger is treated as damage.
constexpr quint32 MaxBlockSize = 1 << 20;
// This resource type is matched only at the first directory level.
constexpr quint32 RtVersion = 16;

// Reads little-endian, so bytes 0x34 0x12 give 0x1234. A read out of range gives 0 instead of
// failing.
quint16 u16(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    return quint32(u16(b, at)) | quint32(u16(b, at + 2)) << 16;
}

// Reads exact ranges of the image; a range outside the file reads as empty.
class ImageReader {
public:
    // The size is taken once, and every later range is checked against it.
    explicit ImageReader(QIODevice& device) : m_device(device), m_size(device.size()) {}

    QByteArray read(quint64 offset, quint64 length)
    {
        // The range is compared as length > size - offset so the sum cannot overflow. With size
        // 100, offset 90 and length 20, the check 20 > 10 returns empty.
        if (length == 0 || offset >= quint64(m_size) || length > quint64(m_size) - offset)
            return {};
        if (!m_device.seek(qint64(offset)))
            return {};
        QByteArray data = m_device.read(qint64(length));
        // A short read gives an empty array, never partial data.
        return data.size() == qsizetype(length) ? data : QByteArray();
    }

private:
    QIODevice& m_device;
    qint64 m_size;
};

struct Section {
    quint32 virtualAddress, virtualSize, rawSize, rawPointer;
};

// The section is matched over the larger of its virtual and raw sizes. An address in the part
// beyond the raw data is not in the file and fails. For example, a section at 0x1000 with 0x200
// raw bytes at file offset 0x400 maps 0x1080 to offset 0x480, with 0x180 bytes available.
bool rvaToOffset(const QList<Section>& sections, quint32 rva, quint64& offset, quint64& available)
{
    for (const Section& s : sections) {
        const quint32 extent = qMax(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && quint64(rva) < quint64(s.virtualAddress) + extent) {
            const quint32 delta = rva - s.virtualAddress;
            if (delta >= s.rawSize)
                return false;
            offset = quint64(s.rawPointer) + delta;
            available = s.rawSize - delta;
            return true;
        }
    }
    return false;
}

QByteArray versionBlockFrom(QIODevice& device)
{
    ImageReader image(device);
    const QByteArray dos = image.read(0, 64);
    if (dos.size() < 64 || dos[0] != 'M' || dos[1] != 'Z')
        return {};
    const quint32 ntOffset = u32(dos, 0x3C);
    // These 24 bytes are the 4-byte signature followed by the 20-byte file header. The section
    // count sits at offset 6 and the optional header size at offset 20.
    const QByteArray nt = image.read(ntOffset, 24);
    if (nt.size() < 24 || !nt.startsWith(QByteArray("PE\0\0", 4)))
        return {};
    const quint16 sectionCount = u16(nt, 6);
    const quint16 optionalSize = u16(nt, 20);
    const QByteArray optional = image.read(quint64(ntOffset) + 24, optionalSize);
    if (optional.isEmpty())
        return {};
    qsizetype countAt = 0, dirsAt = 0;
    // The first field of the optional header selects one of two layouts. Each layout has its own
    // offsets for the directory count and the directory table.
    switch (u16(optional, 0)) {
    case 0x10b:
        countAt = 92;
        dirsAt = 96;
        break;
    case 0x20b:
        countAt = 108;
        dirsAt = 112;
        break;
    default:
        return {};
    }
    // There must be more than two directories, and the first three must fit, because the resource
    // entry is the third 8-byte entry.
    if (u32(optional, countAt) <= 2 || dirsAt + 3 * 8 > optional.size())
        return {};
    const quint32 resourceRva = u32(optional, dirsAt + 2 * 8);
    if (resourceRva == 0 || sectionCount == 0 || sectionCount > 96)
        return {};

    // The section table follows the optional header, with 40 bytes for each section.
    const QByteArray table = image.read(quint64(ntOffset) + 24 + optionalSize, quint64(sectionCount) * 40);
    if (table.isEmpty())
        return {};
    QList<Section> sections;
    for (int i = 0; i < sectionCount; ++i) {
        const qsizetype at = qsizetype(i) * 40;
        sections.append({u32(table, at + 12), u32(table, at + 8), u32(table, at + 16), u32(table, at + 20)});
    }
    quint64 rootOffset = 0, rootAvailable = 0;
    // Every directory offset below is relative to this root. Each one is checked against
    // rootAvailable, so it stays inside the section's raw data.
    if (!rvaToOffset(sections, resourceRva, rootOffset, rootAvailable))
        return {};

    // Three directory levels: type, name, language. The first name and the first language are
    // taken, as the system does for a file with one version resource.
    quint32 entryData = 0;
    for (int level = 0; level < 3; ++level) {
        // The top bit of an entry marks a subdirectory. The lower 31 bits give its offset from the
        // root.
        const quint64 dirOffset = level == 0 ? 0 : quint64(entryData & 0x7fffffffu);
        if (dirOffset + 16 > rootAvailable)
            return {};
        const QByteArray dir = image.read(rootOffset + dirOffset, 16);
        // The named entries and the ID entries together give the number of 8-byte entries.
        const quint32 count = quint32(u16(dir, 12)) + u16(dir, 14);
        if (dir.isEmpty() || count == 0 || dirOffset + 16 + quint64(count) * 8 > rootAvailable)
            return {};
        const QByteArray entries = image.read(rootOffset + dirOffset + 16, quint64(count) * 8);
        bool found = false;
        for (quint32 i = 0; i < count && !found; ++i) {
            const quint32 name = u32(entries, qsizetype(i) * 8);
            // Only the first level filters, by type. At the name and language levels the first
            // entry is taken.
            if (level == 0 && name != RtVersion)
                continue;
            entryData = u32(entries, qsizetype(i) * 8 + 4);
            found = true;
        }
        const bool isDirectory = entryData & 0x80000000u;
        // The first two levels must lead to subdirectories and the third to a data entry. Anything
        // else counts as damage.
        if (!found || isDirectory != (level < 2))
            return {};
    }
    if (quint64(entryData) + 16 > rootAvailable)
        return {};
    const QByteArray dataEntry = image.read(rootOffset + entryData, 16);
    // The data entry's address is an image address, not a root offset, so it is mapped through the
    // sections again.
    const quint32 dataRva = u32(dataEntry, 0);
    const quint32 dataSize = u32(dataEntry, 4);
    quint64 dataOffset = 0, dataAvailable = 0;
    // The size must be nonzero, at most 1 MiB, and inside the section's raw data.
    if (dataSize == 0 || dataSize > MaxBlockSize ||
        !rvaToOffset(sections, dataRva, dataOffset, dataAvailable) || dataSize > dataAvailable)
        return {};
    return image.read(dataOffset, dataSize);
}

// One node of the version block: length, value length, type, key, value, children.
struct Node {
    // The node's byte range within the block, followed by its value range and the offset where its
    // children begin.
    qsizetype start = 0, end = 0;
    QString key;
    qsizetype valueAt = 0, valueSize = 0;
    qsizetype childrenAt = 0;
};

qsizetype align4(qsizetype at)
{
    // Rounds up to a multiple of 4, so 13 gives 16 and 16 stays 16.
    return (at + 3) & ~qsizetype(3);
}

// Each node has a 6-byte header, then a NUL-terminated UTF-16 key, then a 4-aligned value, then
// 4-aligned children. A key without a terminator inside the node fails. A type-1 value counts
// 16-bit characters, so a valueLength of 6 means 12 bytes. The value is clamped to the node's end.
bool readNode(const QByteArray& block, qsizetype start, qsizetype limit, Node& node)
{
    if (start + 6 > limit)
        return false;
    const quint16 length = u16(block, start);
    const quint16 valueLength = u16(block, start + 2);
    const quint16 type = u16(block, start + 4);
    if (length < 6 || start + length > limit)
        return false;
    node.start = start;
    node.end = start + length;
    node.key.clear();
    qsizetype at = start + 6;
    for (;; at += 2) {
        if (at + 2 > node.end)
            return false;
        const quint16 c = u16(block, at);
        if (c == 0)
            break;
        node.key += QChar(c);
    }
    node.valueAt = align4(at + 2);
    node.valueSize = type == 1 ? qsizetype(valueLength) * 2 : valueLength;
    if (node.valueAt > node.end)
        node.valueAt = node.end;
    node.valueSize = qMin(node.valueSize, node.end - node.valueAt);
    node.childrenAt = align4(node.valueAt + node.valueSize);
    return true;
}

bool findChild(const QByteArray& block, const Node& parent, const QString& key, Node& child)
{
    // Each sibling begins at the next 4-aligned offset after the previous one. A malformed sibling
    // stops the search.
    for (qsizetype at = parent.childrenAt; at < parent.end;) {
        if (!readNode(block, at, parent.end, child))
            return false;
        if (child.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
        at = align4(child.end);
    }
    return false;
}

} // namespace

TVersionResource TVersionResource::fromFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromBlock(versionBlockFrom(file));
}

TVersionResource TVersionResource::fromImage(const QByteArray& image)
{
    // QBuffer needs a non-const array, so it reads a copy.
    QByteArray copy = image;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return fromBlock(versionBlockFrom(buffer));
}

TVersionResource TVersionResource::fromBlock(const QByteArray& block)
{
    TVersionResource r;
    Node root;
    // The block is cut to the root's declared length. A root with another key leaves the block
    // empty, so size() is 0.
    if (readNode(block, 0, block.size(), root) && root.key == QLatin1String("VS_VERSION_INFO"))
        r.m_block = block.left(root.end);
    return r;
}

bool TVersionResource::query(const QString& subBlock, QByteArray& value) const
{
    Node node;
    if (!readNode(m_block, 0, m_block.size(), node))
        return false;
    // With empty parts skipped, "\" yields no keys and returns the root's value. Leading or
    // doubled separators are ignored.
    const QStringList keys = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& key : keys) {
        Node child;
        if (!findChild(m_block, node, key, child))
            return false;
        node = child;
    }
    value = m_block.mid(node.valueAt, node.valueSize);
    return true;
}

QList<TVersionResource::Translation> TVersionResource::translations() const
{
    QList<Translation> result;
    QByteArray value;
    if (!query(QStringLiteral("\\VarFileInfo\\Translation"), value))
        return result;
    // Each translation takes 4 bytes, the language first. A trailing partial entry is ignored.
    for (qsizetype at = 0; at + 4 <= value.size(); at += 4)
        result.append({u16(value, at), u16(value, at + 2)});
    return result;
}

QString TVersionResource::stringValue(const Translation& t, const QString& name) const
{
    // Language 0x0409 with code page 0x04B0 gives "040904B0".
    const QString code = QStringLiteral("%1%2")
                             .arg(t.language, 4, 16, QLatin1Char('0'))
                             .arg(t.codePage, 4, 16, QLatin1Char('0'))
                             .toUpper();
    const QString path = QStringLiteral("\\StringFileInfo\\%1\\%2").arg(code, name);
    QByteArray value;
    if (!query(path, value))
        return {};
    // Starting from an empty but non-null string lets a value that is present but empty differ
    // from the null string returned when it is absent.
    QString text = QStringLiteral("");
    for (qsizetype at = 0; at + 2 <= value.size(); at += 2) {
        const quint16 c = u16(value, at);
        // The text ends at the first NUL, since the stored value may include its terminator.
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

QString TVersionResource::fileVersion() const
{
    const QList<Translation> list = translations();
    if (list.isEmpty())
        return {};
    return stringValue(list.first(), QStringLiteral("FileVersion"));
}
