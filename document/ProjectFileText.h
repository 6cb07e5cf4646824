#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The character encoding of project files (and of the test page): Windows-1252, or UTF-8 when
// the bytes start with a UTF-8 byte-order mark. Every byte decodes to a character that encodes
// back to the same byte, so reading and writing keeps any Windows-1252 file intact.
QString decodeProjectText(const QByteArray& bytes);

// The bytes after a leading byte-order mark, and whether there was one (the text is UTF-8).
QByteArrayView projectTextBody(QByteArrayView bytes, bool& utf8);

// One piece of a file's body, in the file's encoding. A byte-order mark inside the body is a
// character of the text.
QString decodeProjectLine(QByteArrayView bytes, bool utf8);

// Windows-1252 alone: `size` bytes into `size` UTF-16 code units at `out`.
void decodeWindows1252(const char* bytes, qsizetype size, char16_t* out);

// Windows-1252 when every character fits, otherwise UTF-8 with the byte-order mark, so no text
// is lost on saving.
QByteArray encodeProjectText(const QString& text);

// Appends `text` as Windows-1252; false, with `out` as it was, when a character does not fit.
bool appendWindows1252(QByteArray& out, QStringView text);
// The byte-order mark and `text` as UTF-8.
QByteArray withUtf8Bom(QStringView text);

// Takes the first line off `rest` and returns it without its end. Lines end with CR LF or LF
// alone; a lone CR stays in its line, and the bytes after the last line end, when there are any,
// are one more line. Inline: the reader calls it for every line.
inline QByteArrayView takeProjectLine(QByteArrayView& rest)
{
    const char* start = rest.data();
    const char* end = start + rest.size();
    // Most lines are a few characters long: a plain scan beats a library call.
    const char* stop = start;
    while (stop < end && *stop != '\n')
        ++stop;
    if (stop == end) {
        rest = QByteArrayView();
        return QByteArrayView(start, end - start);
    }
    rest = QByteArrayView(stop + 1, end - stop - 1);
    if (stop > start && stop[-1] == '\r')
        --stop;
    return QByteArrayView(start, stop - start);
}

// The lines, each followed by CR LF.
QString joinProjectLines(const QStringList& lines);
