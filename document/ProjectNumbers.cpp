/*
 * Parses integer lines of a project file. parseNumber accepts an optional "+" or "-", an optional
 * "$" for hexadecimal, and digits. It rejects any other character, an empty digit run, or a value
 * over the limit for its sign and base. The text overload trims blanks first; the byte overload
 * tries a fast path for one to four plain decimal digits, then falls back to parseNumber without
 * trimming.
 */
#include "document/ProjectNumbers.h"

namespace {

// An optional sign, then decimal digits or "$" and hexadecimal digits, nothing else.
template <typename Char> bool parseNumber(const Char* c, const Char* end, qint32& value)
{
    bool negative = false;
    if (c < end && (*c == '-' || *c == '+')) {
        negative = *c == '-';
        ++c;
    }
    const bool hex = c < end && *c == '$';
    if (hex)
        ++c;
    // A sign or "$" with no digits after it, or empty input, is refused.
    if (c == end)
        return false;
    quint64 magnitude = 0;
    // Checking after each digit keeps `magnitude` far below quint64 overflow. "-2147483648" is
    // allowed, but "2147483648" is not.
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; c < end; ++c) {
        int digit;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (hex && *c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (hex && *c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        else
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        if (magnitude > limit)
            return false;
    }
    const quint32 bits = quint32(magnitude);
    // The 32 bits are negated modulo 2^32: "$FFFFFFFF" gives -1, "-$1" gives -1, and "-2147483648"
    // gives 0x80000000, which stays INT_MIN.
    value = qint32(negative ? quint32(0u - bits) : bits);
    return true;
}

} // namespace

bool parseProjectInteger(QStringView text, qint32& value)
{
    const QStringView t = text.trimmed();
    return parseNumber(t.utf16(), t.utf16() + t.size(), value);
}

bool parseProjectInteger(QByteArrayView text, qint32& value)
{
    const char* c = text.data();
    const char* end = c + text.size();
    // Most lines hold a small decimal number.
    if (text.size() >= 1 && text.size() <= 4) {
        qint32 small = 0;
        const char* d = c;
        // The unsigned subtraction makes any byte below '0' wrap to a large value, so one compare
        // rejects non-digits. Four digits cannot overflow; "-5" or "12a" stop early and go to
        // parseNumber.
        while (d < end && unsigned(*d - '0') <= 9)
            small = small * 10 + (*d++ - '0');
        if (d == end) {
            value = small;
            return true;
        }
    }
    return parseNumber(c, end, value);
}
