#include "document/ProjectNumbers.h"

bool parseProjectInteger(QStringView text, qint32& value)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    const bool hex = i < t.size() && t[i] == u'$';
    if (hex)
        ++i;
    if (i == t.size())
        return false;
    quint64 magnitude = 0;
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(digit);
        if (magnitude > limit)
            return false;
    }
    const quint32 bits = quint32(magnitude);
    value = qint32(negative ? quint32(0u - bits) : bits);
    return true;
}

bool parseProjectInteger(QByteArrayView text, qint32& value)
{
    // The common forms only; anything else (blanks, signs before "$" with blanks, non-ASCII)
    // is left to the caller's decoded reading, so both readings always agree.
    const char* c = text.data();
    const char* end = c + text.size();
    // Most lines hold a small decimal number.
    if (text.size() >= 1 && text.size() <= 4) {
        qint32 small = 0;
        const char* d = c;
        while (d < end && unsigned(*d - '0') <= 9)
            small = small * 10 + (*d++ - '0');
        if (d == end) {
            value = small;
            return true;
        }
    }
    bool negative = false;
    if (c < end && (*c == '-' || *c == '+')) {
        negative = *c == '-';
        ++c;
    }
    const bool hex = c < end && *c == '$';
    if (hex)
        ++c;
    if (c == end || end - c > 10)
        return false;
    quint64 magnitude = 0;
    for (; c < end; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        unsigned digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (hex && ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (hex && ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return false;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
    }
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (magnitude > limit)
        return false;
    const quint32 bits = quint32(magnitude);
    value = qint32(negative ? quint32(0u - bits) : bits);
    return true;
}
