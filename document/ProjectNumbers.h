#pragma once

#include <QByteArrayView>
#include <QStringView>

// An integer line of a project file: optional blanks around, an optional "-", then decimal
// digits or "$" and hexadecimal digits. Hexadecimal values take all 32 bits ("$FFFFFFFF" is
// -1); decimal values must fit a 32-bit signed integer. False when the text does not convert.
bool parseProjectInteger(QStringView text, qint32& value);

// The same reading straight from bytes, without the blanks around: when it returns false, the
// decoded text may still convert.
bool parseProjectInteger(QByteArrayView text, qint32& value);
