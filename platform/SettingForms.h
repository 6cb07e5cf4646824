#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The value forms of the settings store, independent of where the store keeps its bytes.

// Type codes of the binary forms, as the desktop registry numbers its value types.
inline constexpr quint32 StringTypeCode = 1;
inline constexpr quint32 IntegerTypeCode = 4;
inline constexpr quint32 StringListTypeCode = 7;

// Comma text: entries separated by commas; an entry that is empty or holds blanks, commas,
// quotation marks or control characters is put in double quotation marks with inner quotation
// marks doubled.
QString toCommaText(const QStringList& list);
// The inverse; also accepts unquoted blanks as separators, as older writers produced them.
QStringList fromCommaText(const QString& text);

// A string list as binary data: 32-bit type code 7, 32-bit byte count, then the comma text in
// UTF-8 (little-endian numbers). Anything else decodes to nothing.
QByteArray encodeStringList(const QStringList& list);
std::optional<QStringList> decodeStringList(const QByteArray& data);

// The scramble of encrypted settings: not secret, only not plain text. A checksum makes data
// that was not written by scrambleValue decode to nothing.
QByteArray scrambleValue(quint32 typeCode, const QByteArray& payload);
// The payload when `data` is a scrambled value of `typeCode`.
std::optional<QByteArray> unscrambleValue(quint32 typeCode, const QByteArray& data);
