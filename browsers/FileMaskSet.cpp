/*
 * Sorts the masks once into wildcard masks, ASCII literal names stored lower-cased as bytes, and
 * other literal names. Matching can then use a folded byte compare for ASCII names and TFileMask
 * for the rest. A lone "*" mask short-circuits every match.
 */
#include "browsers/FileMaskSet.h"

namespace {

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

inline char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

} // namespace

TFileMaskSet::TFileMaskSet(const QStringList& masks)
{
    for (const QString& mask : masks) {
        // "*" still falls through to the wildcard list; m_all only skips the work.
        if (mask == QLatin1String("*"))
            m_all = true;
        if (mask.contains(QLatin1Char('*')) || mask.contains(QLatin1Char('?')))
            m_wildcards.emplace_back(mask);
        else if (!mask.isEmpty()) {
            m_names.emplace_back(mask);
            if (isAscii(mask))
                m_asciiNames.push_back(mask.toLatin1().toLower());
            else
                m_otherNames.emplace_back(mask);
        }
    }
}

bool TFileMaskSet::matches(const QString& name) const
{
    if (m_all)
        return true;
    const QByteArray utf8 = name.toUtf8();
    return matches(utf8.constData(), utf8.size());
}

bool TFileMaskSet::matches(const char* name, qsizetype length) const
{
    if (m_all)
        return true;
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(name[i]) < 0x80;
    if (ascii) {
        // An ASCII name equals an ASCII mask without case only at the same length, byte for
        // byte once folded.
        for (const QByteArray& literal : m_asciiNames) {
            // The length is checked first: "FIREFOX" against "firefox" passes at 7 bytes, then
            // each byte folds to the stored lower-case byte.
            if (literal.size() != length)
                continue;
            qsizetype i = 0;
            while (i < length && foldAscii(name[i]) == literal[i])
                ++i;
            if (i == length)
                return true;
        }
        // Literal masks outside ASCII still get a chance at an ASCII name, through TFileMask.
        for (const TFileMask& mask : m_otherNames)
            if (mask.matches(name, length))
                return true;
    } else {
        // Case folding outside ASCII may change lengths (the Kelvin sign folds to k).
        for (const TFileMask& mask : m_names)
            if (mask.matches(name, length))
                return true;
    }
    // Wildcard masks are tried last, for every name.
    for (const TFileMask& mask : m_wildcards)
        if (mask.matches(name, length))
            return true;
    return false;
}
