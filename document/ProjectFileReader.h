#pragma once

#include "document/Codes.h"
#include "document/TazuForm.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

// Reading project files: the current layout ("4.5"), the "4.0" layout (one-line captions, no
// highlight box in states 1 and 3) and the older layout, which is converted. Reading always
// fills a fresh document; it never touches an open one.

enum class TProjectLayout { Current, Version40, Older };

struct TProjectReadResult {
    std::unique_ptr<TTazuForm> form; // the document read; null when reading failed
    bool isProject = false;          // line 1 names a project file
    TProjectLayout layout = TProjectLayout::Current;
    QString error; // why reading failed, naming the line; empty on success
};

// A fresh document filled from the text of a project file (decoded, see ProjectFileText.h).
// After the current and 4.0 layouts the document is unmodified, after the older layout it is
// modified. A file that declares more buttons than a design can hold, or a negative count, an
// applet or border beyond the limits below, or a NUL byte is refused. Blank padding lines
// trimmed from the end of the file are not missed. `fileName` and the pictures are left to the
// caller.
TProjectReadResult readProjectText(const QString& text);
TProjectReadResult readProjectBytes(const QByteArray& bytes);

// Buttons read from the UTF-8 of text that buttonRecordsText wrote (the clipboard): three new
// state objects each, not yet part of a design. An error names the line when the text is not
// such records.
struct TButtonRecordsResult {
    std::vector<TTazuForm::ButtonStates> buttons;
    QString error;
};
TButtonRecordsResult readButtonRecords(const QByteArray& utf8);

// A file asking for more than MaxAppletSide or MaxBorderWidth (document/Codes.h) is refused with
// a message naming the line.

inline constexpr const char* NotProjectMessage = "Not a valid Quellmark File";
inline constexpr const char* OlderVersionMessage =
    "This file was saved in a different version of the Quellmark and may look different in this "
    "version.";

// `text` with every control character shown as \xNN, so that a message quoting a file can be
// printed on a terminal safely.
QString printableText(QStringView text);
