#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The version resource of a Windows executable (PE), read without running anything. It answers
// what the three classic calls answer: the size of the resource (0 when the file has none),
// the resource block itself, and the value of a sub-block such as "\VarFileInfo\Translation" or
// "\StringFileInfo\040904B0\FileVersion". Malformed files read as "no version resource".
class TVersionResource {
public:
    struct Translation {
        quint16 language = 0;
        quint16 codePage = 0;
    };

    TVersionResource() = default;
    // Reads regular files only; anything else, or a file that is no PE image, has no resource.
    static TVersionResource fromFile(const QString& path);
    static TVersionResource fromImage(const QByteArray& image);
    // Parses a bare VS_VERSIONINFO block.
    static TVersionResource fromBlock(const QByteArray& block);

    quint32 size() const { return quint32(m_block.size()); }
    QByteArray block() const { return m_block; }

    // The raw value of `subBlock` (separators '\'; keys compared without case); false when the
    // path names nothing. "\" gives the fixed file information.
    bool query(const QString& subBlock, QByteArray& value) const;
    // The entries of "\VarFileInfo\Translation", in order.
    QList<Translation> translations() const;
    // The text value of "\StringFileInfo\llllcccc\<name>"; a null string when absent.
    QString stringValue(const Translation& t, const QString& name) const;
    // The "FileVersion" string of the first translation; a null string when absent.
    QString fileVersion() const;

private:
    QByteArray m_block;
};
