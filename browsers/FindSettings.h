#pragma once

#include "browsers/FindEntry.h"

#include <QStringList>

// Everything a search works from, copied into its worker when the search starts so that later
// changes to the component do not reach a running search.
struct TFindSettings {
    QStringList fileMasks{QStringLiteral("*.exe")}; // a name matching any of them is a hit
    QString drives = QStringLiteral("C");
    QStringList directories;
    QStringList files;         // already without leading separators, no empty entries
    QStringList folders;       // plain folders scanned in order instead of the drives
    QByteArray containingText; // UTF-8
    bool caseSensitive = false;
    TFileFoundEvent onFileFound;
    TChangeDirectoryEvent onChangeDirectory;
    TCompletedEvent onCompleted;
};
