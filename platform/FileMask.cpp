/*
 * Matches file names against a mask of `*` and `?` without letter case. The constructor keeps a
 * case-folded copy of the mask for QString names and, when the mask is pure ASCII, a lower-cased
 * byte copy, so that ASCII UTF-8 names are matched without decoding. Both paths use the one
 * wildcardMatch template, and each caller passes in its own per-character folding.
 */
#include "platform/FileMask.h"

namespace {

inline char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Greedy wildcard match that only ever backtracks to the most recent `*`: O(name * mask).
template <typename Char, typename Fold>
bool wildcardMatch(const Char* mask, qsizetype maskLen, const Char* name, qsizetype nameLen, Fold fold)
{
    // Worked case: mask "a*c" and name "abbc". 'a' matches, then '*' records starMask 1. Each 'b'
    // fails against 'c' and restarts one name character later, until 'c' matches and the mask is
    // used up.
    qsizetype m = 0, n = 0;
    qsizetype starMask = -1, starName = 0;
    while (n < nameLen) {
        if (m < maskLen && mask[m] == Char('*')) {
            starMask = m++;
            starName = n;
        } else if (m < maskLen && (mask[m] == Char('?') || mask[m] == fold(name[n]))) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest of the name.
    while (m < maskLen && mask[m] == Char('*'))
        ++m;
    return m == maskLen;
}

} // namespace

TFileMask::TFileMask(const QString& mask) : m_mask(mask), m_folded(mask.toCaseFolded())
{
    bool ascii = true;
    for (QChar c : mask)
        if (c.unicode() >= 0x80)
            ascii = false;
    m_asciiMask = ascii;
    if (ascii) {
        m_ascii = mask.toLatin1();
        for (char& c : m_ascii)
            c = foldAscii(c);
    }
    m_all = mask == QLatin1String("*");
}

bool TFileMask::matches(const QString& name) const
{
    if (m_all)
        return true;
    const QString folded = name.toCaseFolded();
    return wildcardMatch(m_folded.constData(), m_folded.size(), folded.constData(), folded.size(),
                         [](QChar c) { return c; });
}

bool TFileMask::matches(const char* name, qsizetype length) const
{
    if (m_all)
        return true;
    if (m_asciiMask) {
        bool ascii = true;
        for (qsizetype i = 0; i < length; ++i)
            if (static_cast<unsigned char>(name[i]) >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii)
            return wildcardMatch(m_ascii.constData(), m_ascii.size(), name, length, foldAscii);
    }
    return matches(QString::fromUtf8(name, length));
}
