/*
 * Builds minimal PE32 images in memory whose only resource is a version block, for tests of the
 * version resource reader. node and utf16z encode the nested key/value nodes, and versionBlock
 * assembles a block from a VersionSpec. executable wraps any block in DOS and PE headers, one
 * section table entry and a three-level resource directory. The offset constants say where
 * executable puts each piece, so tests can overwrite single fields with put16 or put32.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// Builds small Windows executables (PE32) in memory that carry a version resource, so that the
// reader is tested on files made here and on nothing taken from elsewhere.
namespace pefixture {

// Writes v little-endian at at and at+1. Those bytes must already exist, because indexing never
// grows the array.
inline void put16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

inline void put32(QByteArray& b, qsizetype at, quint32 v)
{
    put16(b, at, quint16(v & 0xffff));
    put16(b, at + 2, quint16(v >> 16));
}

// Appends zero bytes until the size is a multiple of four, the alignment used between a node's
// key, value and children.
inline void pad4(QByteArray& b)
{
    while (b.size() % 4)
        b.append('\0');
}

// One node of a version block: wLength, wValueLength, wType, key, value, children.
inline QByteArray node(const QString& key, const QByteArray& value, bool text,
                       const QList<QByteArray>& children)
{
    // Six zero bytes reserve the header; it is filled in last, once the total size is known.
    QByteArray b(6, '\0');
    for (QChar c : key) {
        b.append(char(c.unicode() & 0xff));
        b.append(char(c.unicode() >> 8));
    }
    b.append(2, '\0');
    pad4(b);
    b.append(value);
    pad4(b);
    for (const QByteArray& child : children) {
        b.append(child);
        pad4(b);
    }
    // wLength covers the whole node including padded children, and a text value's length counts
    // 16-bit units. Example: key VS_VERSION_INFO takes 6 + 30 + 2 = 38 bytes, padded to 40, before
    // its 52-byte fixed part.
    put16(b, 0, quint16(b.size()));
    put16(b, 2, quint16(text ? value.size() / 2 : value.size()));
    put16(b, 4, text ? 1 : 0);
    return b;
}

// UTF-16 little-endian with a two-byte terminator, the form of every text value in the block.
inline QByteArray utf16z(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xff));
        b.append(char(c.unicode() >> 8));
    }
    b.append(2, '\0');
    return b;
}

struct VersionSpec {
    // The default translation matches tableKey, which is the language and code page written as
    // eight hex digits, so FileVersion is found. Tests change one of the two to break that match.
    VersionSpec() { translations.append({0x0409, 0x04B0}); }
    QList<std::pair<quint16, quint16>> translations;
    QString tableKey = QStringLiteral("040904B0");
    QString fileVersion = QStringLiteral("6.0.2800.1106");
};

inline QByteArray versionBlock(const VersionSpec& spec)
{
    QByteArray fixed(52, '\0');
    put32(fixed, 0, 0xFEEF04BD);
    put32(fixed, 4, 0x00010000);
    QList<QByteArray> strings{
        node(QStringLiteral("CompanyName"), utf16z(QStringLiteral("Kelvara")), true, {})};
    // A null fileVersion leaves the FileVersion string out; an empty but non-null one would still
    // be written.
    if (!spec.fileVersion.isNull())
        strings.append(node(QStringLiteral("FileVersion"), utf16z(spec.fileVersion), true, {}));
    const QByteArray table = node(spec.tableKey, {}, true, strings);
    QList<QByteArray> children{node(QStringLiteral("StringFileInfo"), {}, true, {table})};
    // With no translations the VarFileInfo node is left out entirely rather than written empty.
    if (!spec.translations.isEmpty()) {
        QByteArray list;
        for (const auto& [language, codePage] : spec.translations) {
            // Each pair becomes two 16-bit little-endian values, so 0x0409, 0x04B0 becomes the
            // bytes 09 04 B0 04.
            list.append(2, '\0');
            put16(list, list.size() - 2, language);
            list.append(2, '\0');
            put16(list, list.size() - 2, codePage);
        }
        children.append(node(QStringLiteral("VarFileInfo"), {}, true,
                             {node(QStringLiteral("Translation"), list, false, {})}));
    }
    return node(QStringLiteral("VS_VERSION_INFO"), fixed, false, children);
}

// Layout: DOS header, PE header, one ".rsrc" section at file offset 0x200 / RVA 0x1000 holding
// the three-level resource directory and the version block. Offsets of the pieces are public so
// tests can damage them.
constexpr qsizetype PeOffset = 0x40;
constexpr qsizetype OptionalOffset = PeOffset + 24;
constexpr qsizetype SectionTableOffset = OptionalOffset + 224;
constexpr qsizetype RsrcFileOffset = 0x200;
constexpr quint32 RsrcRva = 0x1000;
constexpr qsizetype DataEntryOffset = RsrcFileOffset + 0x48;
constexpr qsizetype BlockOffset = RsrcFileOffset + 0x58;

inline QByteArray executable(const QByteArray& block, bool withResource = true)
{
    // The first 0x200 bytes hold all headers; the section data is appended right after them.
    QByteArray image(RsrcFileOffset, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    put32(image, 0x3C, PeOffset);
    image.replace(PeOffset, 4, QByteArray("PE\0\0", 4));
    put16(image, PeOffset + 4, 0x14c);
    put16(image, PeOffset + 6, 1);
    // 224 matches the gap between OptionalOffset and SectionTableOffset.
    put16(image, PeOffset + 20, 224);
    put16(image, OptionalOffset, 0x10b);
    put32(image, OptionalOffset + 92, 16);

    // Directories sit at 0x00, 0x18 and 0x30 of the section, each a 16-byte header followed by one
    // entry. Entry offsets with the top bit set lead to the next directory; the last entry points
    // plainly at the data entry at 0x48.
    QByteArray rsrc(0x58, '\0');
    put16(rsrc, 0x0E, 1);
    put32(rsrc, 0x10, 16); // RT_VERSION
    put32(rsrc, 0x14, 0x80000000u | 0x18);
    put16(rsrc, 0x18 + 0x0E, 1);
    put32(rsrc, 0x18 + 0x10, 1);
    put32(rsrc, 0x18 + 0x14, 0x80000000u | 0x30);
    put16(rsrc, 0x30 + 0x0E, 1);
    put32(rsrc, 0x30 + 0x10, 0x0409);
    put32(rsrc, 0x30 + 0x14, 0x48);
    // The block's RVA, RsrcRva + 0x58 = 0x1058, corresponds to BlockOffset in the file.
    put32(rsrc, 0x48, RsrcRva + 0x58);
    put32(rsrc, 0x4C, quint32(block.size()));
    rsrc.append(block);
    while (rsrc.size() % 0x200)
        rsrc.append('\0');

    // Without the resource the data directory stays zero, but the section and its data are still
    // written. A reader must therefore find nothing through the directory alone.
    if (withResource) {
        put32(image, OptionalOffset + 96 + 2 * 8, RsrcRva);
        put32(image, OptionalOffset + 96 + 2 * 8 + 4, quint32(rsrc.size()));
    }
    image.replace(SectionTableOffset, 6, QByteArray(".rsrc\0", 6));
    put32(image, SectionTableOffset + 8, quint32(rsrc.size()));
    put32(image, SectionTableOffset + 12, RsrcRva);
    put32(image, SectionTableOffset + 16, quint32(rsrc.size()));
    put32(image, SectionTableOffset + 20, RsrcFileOffset);
    image.append(rsrc);
    return image;
}

inline QByteArray executable(const VersionSpec& spec = {})
{
    return executable(versionBlock(spec));
}

} // namespace pefixture
