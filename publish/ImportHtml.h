#pragma once

#include "document/TazuForm.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Opening a design from a web page: the inverse of the fragment (HtmlFragment.h). A menu is an
// APPLET element whose CODE is "tazubutton.class" (in any letter case), read as a browser reads
// it (AppletElements.h, HtmlText.h); its WIDTH, HEIGHT, GENERAL, BORDER and button PARAMs and
// its alternate HTML make a fresh, untitled document.
//
// A fragment built from a design whose texts pass the character checks and hold no character
// reference, and whose alternate HTML closes everything it opens and holds no APPLET or PARAM
// tag, imports without any message to a design that builds the same fragment again. Whatever
// else the page holds, the import keeps what a browser shows as far as a design can hold it,
// and says what it changed or skipped in `messages`.

struct TImportMessage {
    // A note: a value was replaced or ignored, or the design cannot be published exactly as the
    // page has it. Skipped: a whole button could not be imported.
    enum class Kind { Note, Skipped };
    Kind kind = Kind::Note;
    QString param; // the PARAM's name ("GENERAL", "3"), "APPLET" for the element, empty for none
    QString field; // "field 13 (font size)", "state 2 field 13 (font size)", "WIDTH"; may be empty
    QString text;

    // One line: where, then what.
    QString toString() const;
};

struct TImportOptions {
    // Which menu of the page, counted from 0 in the order of the page.
    int menu = 0;
    // The page's file: images and sounds are looked up beside it (in the APPLET's CODEBASE folder
    // first), then in the working folders. Empty: names are not looked up, unless lookUpWithoutPage.
    QString pagePath;
    // For a page that has no file (pasted text): the names are looked up in the working folders
    // and the program's folders.
    bool lookUpWithoutPage = false;
};

struct TImportResult {
    std::unique_ptr<TTazuForm> form; // null when nothing was imported
    int menuCount = 0;               // menus on the page
    QList<TImportMessage> messages;
    // Images and sounds that the menu names and the lookup did not find.
    QStringList missingFiles;
    // Why nothing was imported (no menu, no such menu, the file cannot be read); empty otherwise.
    QString error;
    // The design's fragment reads back as this design: false when the page holds something the
    // fragment cannot carry as it is (one note then says what).
    bool readsBack = true;
};

class TImportHtml {
public:
    // The page's bytes, in the encoding its byte-order mark or META names (see HtmlText.h).
    static TImportResult fromBytes(const QByteArray& page, const TImportOptions& options = {});
    static TImportResult fromText(const QString& page, const TImportOptions& options = {});
    // The bytes fromText() reads `page` as.
    static QByteArray textBytes(const QString& page);
    // Reads the file at options.pagePath; errors name the file.
    static TImportResult fromFile(const TImportOptions& options);
    // The bytes of the page at `path` into `bytes`: empty, or why it cannot be read (naming it).
    static QString readPage(const QString& path, QByteArray& bytes);

    // How many menus the page holds, without importing any.
    static int menuCount(const QByteArray& page);
    // Names the page's file at the start of the result's error, as fromFile does.
    static void nameThePage(TImportResult& result, const QString& pagePath);

    // The one message that lists the images and sounds that were not found.
    static QString missingFilesMessage(const QStringList& names);
};

// A page read once, whose menus are imported one at a time: a page of several menus is not read
// again for each.
class TPageMenus {
public:
    // The page's bytes, as for TImportHtml::fromBytes; options.menu is not used.
    TPageMenus(const QByteArray& page, const TImportOptions& options);
    ~TPageMenus();
    TPageMenus(const TPageMenus&) = delete;
    TPageMenus& operator=(const TPageMenus&) = delete;

    int count() const;
    // What TImportHtml::fromBytes gives with `menu` in the options.
    TImportResult menu(int menu) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
};

// Pages are refused above this size before they are read.
inline constexpr qint64 MaxImportPageSize = 256LL * 1024 * 1024;
