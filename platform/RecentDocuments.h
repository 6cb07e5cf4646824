#pragma once

#include <QString>

// Hands an opened or saved file to the desktop's list of recently used documents (the
// freedesktop.org "recently-used.xbel" in the user's data folder), as other programs' file
// dialogs and launchers show it. Other programs' entries are never touched: an entry is only
// inserted, and a list that does not look like one is left alone. Failures are silent.
void addToRecentDocuments(const QString& path);

// The list's file: $XDG_DATA_HOME/recently-used.xbel (~/.local/share by default).
QString recentDocumentsFile();
