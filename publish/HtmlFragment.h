#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <QStringList>

// The HTML fragment that loads the applet class file and carries the whole design in PARAM
// values. Building it normalises a few values in the document (empty strings become one blank,
// a state's fadeColor follows its bkColor while the gradient is off) without marking the
// document modified.

inline constexpr const char* AppletClassFile = "tazubutton.class";
inline constexpr const char* MakerAddress = "HTTP://WWW.KELVARA.COM/QUELLMARK";

// Six upper-case hexadecimal digits, red, green, blue.
QString getHexColor(TColor color);

QString AppletTag(const TTazuForm& form);
QString GeneratorLine();
// The GENERAL value (12 fields joined by "|").
QString getMainHTML(TTazuForm& form);
// The BORDER value (5 fields joined by "|").
QString GetBorderHTML(const TTazuForm& form);
// The 14 leading fields of a button value, each followed by "|" (from the state 1 object).
QString getBeginingHTML(TTazuPanel& first);
// The 29 fields of one state, each followed by "|".
QString getMainHTML(TTazuPanel& state);
// The text field: every caption line followed by " ~ ".
QString captionField(const QString& caption);

// The whole fragment, one entry per line.
QStringList BuildHtml(TTazuForm& form);

// Character checks of the edit handlers: true (after showing the message) when `text` holds a
// character the PARAM values cannot carry.
bool checkCharacters(const QString& text);
bool checkCharacters2(const QString& text);

inline constexpr const char* CharacterMessage1 = "        You cannot use the |, ~ or \" character.\n"
                                                 "Remove these characters or the applet will not work.";
inline constexpr const char* CharacterMessage2 = "        You cannot use the | or \" character.\n"
                                                 "Remove these characters or the applet will not work.";
