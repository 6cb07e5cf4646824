#pragma once

#include <QByteArray>
#include <QString>

// A file-name mask with `*` (any run of characters) and `?` (one character), matched without
// letter case. Matching is linear in the name times the mask (no exponential backtracking).
class TFileMask {
public:
    explicit TFileMask(const QString& mask = QStringLiteral("*"));

    QString mask() const { return m_mask; }
    bool matches(const QString& name) const;
    // `name` as the file system stores it (UTF-8 bytes); ASCII names take a fast path.
    bool matches(const char* name, qsizetype length) const;
    // True when the mask is "*" alone, which every name matches.
    bool matchesAll() const { return m_all; }

private:
    QString m_mask;
    QString m_folded;   // case-folded mask for the general path
    QByteArray m_ascii; // lower-cased mask when it is pure ASCII, else empty
    bool m_asciiMask = false;
    bool m_all = false;
};
