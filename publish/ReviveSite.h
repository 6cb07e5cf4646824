#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Makes the menus of an old site draw again in browsers without Java: every page under a folder
// whose menus (APPLET elements for the class file, see ImportHtml.h) are not yet followed by the
// menu script gets a line that loads it after each menu, and the script is copied where that
// line looks for it.

// What one page needs.
struct TRevivePage {
    // The page with the script lines inserted; empty when the page is left as it is.
    QByteArray revived;
    int menus = 0; // script lines inserted
    // The folders the script must be copied into (the page's own, or a menu's CODEBASE folder).
    QStringList scriptFolders;
    // Why the page is left as it is although it has menus, or what else is worth saying.
    QStringList problems;
    QStringList notes;
};

// One report line per changed file (pages and script copies) and per problem.
struct TReviveReport {
    QStringList changed;
    QStringList problems;
    bool failed = false; // a page that needed the script could not be written
};

class TReviveSite {
public:
    // The script line for one menu: SRC is "tazubutton.js", or the file in the menu's CODEBASE
    // folder when that is a folder of the site.
    static QByteArray scriptLine(const QString& codebase);

    // Plans one page from its bytes. Each script line goes right after the menu's end tag, on a
    // line of its own, with the line end the page uses there; every other byte stays as it was.
    // UTF-16 pages (with a byte-order mark) get the line in UTF-16. A page that already loads
    // the menu script, or holds no menu, is left as it is. A page whose menu has no end tag is
    // left as it is, with a problem.
    static TRevivePage planPage(const QByteArray& page, const QString& pagePath);

    // Every .html and .htm file under `folder` (not following links, not in hidden folders), in
    // path order. Without `dryRun`, each changed page is first copied to "<page>.bak" and then
    // replaced atomically; a read-only page, or a ".bak" that is already there with other
    // bytes, leaves the page as it is. The script from `scriptSource` is copied into each folder
    // that a changed page needs it in; a different file of that name already there is left as
    // it is and reported.
    static TReviveReport revive(const QString& folder, bool dryRun, const QString& scriptSource);
};
