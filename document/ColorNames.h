#pragma once

#include "platform/Color.h"

#include <QString>

#include <array>

// Colours in the project file: the 16 named colours and the 25 system colours by name, any
// other value as "$" and eight upper-case hexadecimal digits.
QString colorToString(TColor color);
// The same text without allocating: a name, or the number written into `buffer`.
QLatin1String colorText(TColor color, std::array<char, 9>& buffer);

// Accepts every name above (exact case) and otherwise a number, decimal or "$" hexadecimal.
// False when the text is neither.
bool colorFromString(QStringView text, TColor& color);

// The same reading straight from ASCII bytes, accepting the names and the plain number forms
// only; when it returns false the decoded text may still convert.
bool colorFromString(QByteArrayView text, TColor& color);
