#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The web browsers the desktop knows: the desktop entries in the XDG data folders that open
// web pages (MimeType with x-scheme-handler/http or text/html) and whose program exists. An
// entry is known by its desktop file id, and the first folder that holds an id decides for it,
// so an entry of the user's hides (or, with Hidden=true, removes) the system's entry of that id.
// Entries with NoDisplay=true are left out. Nothing is run to learn about a browser.
class TDesktopBrowsers {
public:
    struct Browser {
        QString name;      // the entry's Name, in the user's language when the entry has it
        QString program;   // the Exec line's program, found through PATH when it has no folder
        QString entryPath; // the desktop entry file
        QString id;        // the desktop file id
        bool isDefault = false;
    };

    // Where to look, normally from the environment.
    struct Places {
        QStringList dataFolders;   // $XDG_DATA_HOME, then $XDG_DATA_DIRS
        QStringList configFolders; // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS (for mimeapps.list)
        QStringList desktops;      // $XDG_CURRENT_DESKTOP, lower case
        QString locale;            // as LC_MESSAGES

        static Places fromEnvironment();
    };

    // The browsers, the desktop's default one first, then by name. The default is the first
    // listed browser named for x-scheme-handler/http under [Default Applications] in the
    // mimeapps.list files (config folders before data folders, in each the desktop's own
    // "<desktop>-mimeapps.list" before the plain one), else in a defaults.list, else the entry
    // preferred for that type (InitialPreference, then folder order, then file order).
    static QList<Browser> find(const Places& places = Places::fromEnvironment());
    // The name as lists show it: the default browser is marked "(default)".
    static QString listedName(const Browser& browser);
};
