#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text of a web page as a browser reads it: its encoding, and the values of attributes.

struct THtmlEncoding {
    enum Kind { Utf8, Windows1252, Utf16LE, Utf16BE, Other };
    Kind kind = Windows1252;
    QByteArray name;       // the label that QStringDecoder knows, for Other
    qsizetype bomSize = 0; // bytes of the byte-order mark at the start of the page
};

// A byte-order mark decides; otherwise a charset named by a META element in the first 1024
// bytes; otherwise UTF-8 when the bytes are valid UTF-8, else Windows-1252 (which browsers also
// use for "ISO-8859-1" and "US-ASCII"). A META that names UTF-16 means UTF-8, as in browsers.
THtmlEncoding htmlEncoding(QByteArrayView page);

// The page without its byte-order mark, in an encoding that THtmlTokenizer reads: UTF-16 pages
// become UTF-8 (`encoding` then says UTF-8), other pages are returned as they are.
QByteArray tokenizablePage(const QByteArray& page, THtmlEncoding& encoding);

// A piece of the page (cut at ASCII characters such as "<" or a quote) as text.
QString decodeHtmlPiece(QByteArrayView bytes, const THtmlEncoding& encoding);

// An attribute's value as a script reads it: line ends become LF (as a browser's input stream
// has them), NUL becomes U+FFFD, and character references are decoded the way they are inside
// attribute values.
QString htmlAttributeValue(QByteArrayView raw, const THtmlEncoding& encoding);

// Decodes the character references of an attribute value: named ones (the legacy names without
// ";" too, except before "=" or a letter or digit), "&#...;" and "&#x...;" (with the
// replacements browsers make for 0, surrogates, values past U+10FFFF and 0x80 to 0x9F).
QString decodeCharacterReferences(QStringView text);

// True when `text` written into an attribute value reads back as something else: it holds an
// "&" that starts a character reference.
bool changesInAttribute(QStringView text);
