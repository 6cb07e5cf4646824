#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <QStringList>
#include <optional>

// The HTML fragment that loads the applet class file and carries the whole design in PARAM
// values. Building it reads the design and never changes it: an empty text is written as one
// blank, and a state whose gradient is off writes its background colour as the fade colour, in
// the fragment only.

inline constexpr const char* AppletClassFile = "tazubutton.class";
inline constexpr const char* MakerAddress = "HTTP://WWW.KELVARA.COM/QUELLMARK";

// Six upper-case hexadecimal digits, red, green, blue.
QString getHexColor(TColor color);

QString AppletTag(const TTazuForm& form);
QString GeneratorLine();
// The GENERAL value (12 fields joined by "|").
QString getMainHTML(const TTazuForm& form);
// The BORDER value (5 fields joined by "|").
QString GetBorderHTML(const TTazuForm& form);
// The 14 leading fields of a button value, each followed by "|" (from the state 1 object).
QString getBeginingHTML(const TTazuPanel& first);
// The 29 fields of one state, each followed by "|".
QString getMainHTML(const TTazuPanel& state);
// The text field: every caption line followed by " ~ ".
QString captionField(const QString& caption);

// The whole fragment, one entry per line.
QStringList BuildHtml(const TTazuForm& form);
// The PARAM lines of the buttons in `buttons`, numbered from 0 in that order (what a web author
// gets from copying buttons).
QStringList buttonParamLines(const TTazuForm& form, const QList<int>& buttons);

// The texts of the PARAM values are never escaped, so the characters that would end a field or
// the attribute are refused where a text is typed. Captions, status and hint texts may not hold
// "|", "~" or a double quote (the caption field separates its lines with "~"); names of files,
// links and target frames may not hold "|" or a double quote.
enum class TTextRule { Caption, Value };

struct TForbiddenCharacter {
    QChar character;
    qsizetype position = 0;
};

// The first character of `text` that `rule` refuses, if any.
std::optional<TForbiddenCharacter> forbiddenCharacter(const QString& text, TTextRule rule);
// What the windows show when a typed text breaks `rule`.
QString forbiddenCharacterMessage(TTextRule rule);

inline constexpr const char* CaptionCharacterMessage = "        You cannot use the |, ~ or \" character.\n"
                                                       "Remove these characters or the applet will not work.";
inline constexpr const char* ValueCharacterMessage = "        You cannot use the | or \" character.\n"
                                                     "Remove these characters or the applet will not work.";
