#pragma once

#include "platform/Color.h"

#include <QString>

// Colours in the project file: the 16 named colours and the 25 system colours by name, any
// other value as "$" and eight upper-case hexadecimal digits.
QString colorToString(TColor color);

// Accepts every name above (exact case) and otherwise a number, decimal or "$" hexadecimal.
// False when the text is neither.
bool colorFromString(QStringView text, TColor& color);
