#pragma once

#include <QString>

// Where the file dialogs start. A project dialog starts in the folder of the current file, else
// in the folder a project was last chosen in (kept in the settings between runs), else in the
// user's documents folder: never in the program folder, which an installed copy's user cannot
// write to. The other dialogs start where their commands ask, when that place exists.

// The folder to start a dialog in: `preferred` (a folder, or a file to select) when it exists and
// its folder can be read, else the folder last remembered, else the documents folder (the home
// folder when there is none).
QString dialogStartFolder(const QString& preferred);

// Remembers the folder of `chosenFile` for later dialogs, unless it is the program folder.
void rememberDialogFolder(const QString& chosenFile);

// The remembered folder when it still exists and is not the program folder; empty otherwise.
QString lastDialogFolder();

// The settings value that keeps it, in the main window's key.
inline constexpr const char* LastFolderValue = "Last Folder";
