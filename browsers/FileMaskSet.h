#pragma once

#include "platform/FileMask.h"

#include <QStringList>
#include <vector>

// Several file-name masks that one walk of the disk tests together: a name matches when any of
// them matches it. Masks without wildcards are compared directly, so a long list of program
// names costs little more per directory entry than one mask.
class TFileMaskSet {
public:
    explicit TFileMaskSet(const QStringList& masks = {QStringLiteral("*")});

    bool matches(const QString& name) const;
    // `name` as the file system stores it (UTF-8 bytes).
    bool matches(const char* name, qsizetype length) const;

private:
    std::vector<TFileMask> m_wildcards;
    std::vector<QByteArray> m_asciiNames; // lower-cased masks without wildcards, ASCII only
    std::vector<TFileMask> m_names;       // every mask without wildcards, for names not in ASCII
    std::vector<TFileMask> m_otherNames;  // the masks without wildcards that are not ASCII
    bool m_all = false;
};
