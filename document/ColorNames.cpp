/*
 * Converts colours to and from their project-file text. Each direction first looks the value or
 * name up in one fixed table, and otherwise writes or reads a number. colorText fills a caller's
 * buffer so no string is allocated.
 */
#include "document/ColorNames.h"

#include "document/ProjectNumbers.h"

#include <cstring>
#include <string_view>

namespace {

struct ColorName {
    TColor value;
    std::string_view name;
};

constexpr ColorName Names[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0x80000000, "clScrollBar"},
    {0x80000001, "clBackground"},
    {0x80000002, "clActiveCaption"},
    {0x80000003, "clInactiveCaption"},
    {0x80000004, "clMenu"},
    {0x80000005, "clWindow"},
    {0x80000006, "clWindowFrame"},
    {0x80000007, "clMenuText"},
    {0x80000008, "clWindowText"},
    {0x80000009, "clCaptionText"},
    {0x8000000A, "clActiveBorder"},
    {0x8000000B, "clInactiveBorder"},
    {0x8000000C, "clAppWorkSpace"},
    {0x8000000D, "clHighlight"},
    {0x8000000E, "clHighlightText"},
    {0x8000000F, "clBtnFace"},
    {0x80000010, "clBtnShadow"},
    {0x80000011, "clGrayText"},
    {0x80000012, "clBtnText"},
    {0x80000013, "clInactiveCaptionText"},
    {0x80000014, "clBtnHighlight"},
    {0x80000015, "cl3DDkShadow"},
    {0x80000016, "cl3DLight"},
    {0x80000017, "clInfoText"},
    {0x80000018, "clInfoBk"},
    {0x1FFFFFFF, "clNone"},
};

} // namespace

// The table is searched first, so a value that has a name is always written by that name.
QLatin1String colorText(TColor color, std::array<char, 9>& buffer)
{
    for (const ColorName& n : Names)
        if (n.value == color)
            return QLatin1String(n.name.data(), qsizetype(n.name.size()));
    static constexpr char Digits[] = "0123456789ABCDEF";
    buffer[0] = '$';
    // Each step takes one hexadecimal digit, the most significant first: 0x12345678 gives
    // "$12345678", nine characters with no terminator.
    for (int i = 0; i < 8; ++i)
        buffer[1 + i] = Digits[(color >> (28 - 4 * i)) & 0xF];
    return QLatin1String(buffer.data(), qsizetype(buffer.size()));
}

QString colorToString(TColor color)
{
    std::array<char, 9> buffer;
    return colorText(color, buffer);
}

bool colorFromString(QStringView text, TColor& color)
{
    // Names are matched only when the text starts with "cl". Any other text, and a "cl" text
    // matching no name, is read as an integer by parseProjectInteger.
    if (text.startsWith(u"cl"))
        for (const ColorName& n : Names)
            if (text == QLatin1String(n.name.data(), qsizetype(n.name.size()))) {
                color = n.value;
                return true;
            }
    qint32 value = 0;
    if (!parseProjectInteger(text, value))
        return false;
    color = TColor(value);
    return true;
}

bool colorFromString(QByteArrayView text, TColor& color)
{
    // Unlike the QStringView reading, text starting with "cl" that matches no name returns false
    // without trying a number.
    if (text.startsWith("cl")) {
        // Equal lengths make text[2] valid, since every name has at least three characters. That
        // one byte is compared first, as a cheap test before memcmp.
        for (const ColorName& n : Names)
            if (size_t(text.size()) == n.name.size() && text[2] == n.name[2] &&
                std::memcmp(text.data(), n.name.data(), n.name.size()) == 0) {
                color = n.value;
                return true;
            }
        return false;
    }
    qint32 value = 0;
    if (!parseProjectInteger(text, value))
        return false;
    color = TColor(value);
    return true;
}
