#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The character encoding of project files (and of the test page): Windows-1252, or UTF-8 when
// the bytes start with a UTF-8 byte-order mark. Every byte decodes to a character that encodes
// back to the same byte, so reading and writing keeps any Windows-1252 file intact.
QString decodeProjectText(const QByteArray& bytes);

// Windows-1252 alone: `size` bytes into `size` UTF-16 code units at `out`.
void decodeWindows1252(const char* bytes, qsizetype size, char16_t* out);
QString decodeWindows1252(QByteArrayView bytes);

// Whether `bytes` start with the UTF-8 byte-order mark, and its length.
bool hasUtf8Bom(QByteArrayView bytes);
qsizetype utf8BomSize();

// Windows-1252 when every character fits, otherwise UTF-8 with the byte-order mark, so no text
// is lost on saving.
QByteArray encodeProjectText(const QString& text);

// Appends `text` as Windows-1252; false, with `out` as it was, when a character does not fit.
bool appendWindows1252(QByteArray& out, QStringView text);
// The byte-order mark and `text` as UTF-8.
QByteArray withUtf8Bom(QStringView text);

// Lines ended by CR LF or LF alone; the text after the last line end, when not empty, is one
// more line.
QStringList splitProjectLines(const QString& text);

// The same lines as views into `text`, which must outlive them.
QList<QStringView> projectLineViews(const QString& text);

// The lines, each followed by CR LF.
QString joinProjectLines(const QStringList& lines);
