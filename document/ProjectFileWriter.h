#pragma once

#include "document/TazuForm.h"

#include <QByteArray>
#include <QStringList>

// The project file of a document in the current layout ("4.5"), one entry per line.
//
// The alternate HTML may hold line breaks, which the layout has one line for: such a value is
// written on its line with "\" doubled and each line break as "\n", and the first of the ten
// empty lines after the applet holds AltHtmlEscapedMarker. Files whose alternate HTML has no
// line break keep the plain layout. Other one-line texts (names, links, hints) carry no line
// breaks; a break that reached one anyway is written as a blank.
QStringList projectFileLines(const TTazuForm& form);

// The lines ended by CR LF, encoded as Windows-1252 or UTF-8 with the byte-order mark.
QByteArray projectFileBytes(const TTazuForm& form);

// The records of the buttons in `buttons`, in that order, as the project file writes them, after a
// header that names the format and their number: what the clipboard carries for buttons.
QString buttonRecordsText(const TTazuForm& form, const QList<int>& buttons);

inline constexpr const char* ButtonRecordsFirstLine = "Quellmark Buttons";
inline constexpr const char* ProjectFileFirstLine = "Quellmark File";
inline constexpr const char* ProjectFileSecondFirstLine = "Quellmark 2 File";
inline constexpr const char* ProjectVersion45Line = "Saved in Version 4.5";
inline constexpr const char* ProjectVersion40Line = "Saved in Version 4.0";
inline constexpr const char* ProjectFileThirdLine = "This file can only be opened in the Quellmark";
inline constexpr const char* AltHtmlEscapedMarker = "altHTML line breaks escaped";

// The escaping of the alternate HTML described above, and its inverse (line breaks come back as
// CR LF; a "\" before any other character stays as it is).
QString escapeAltHtml(const QString& text);
QString unescapeAltHtml(const QString& line);
