#pragma once

#include "document/ProjectFileReader.h"
#include "document/TazuForm.h"

#include <QString>

// Project files on disk. Errors name the file and the reason.

// Larger files are refused before reading: a design of 99 buttons takes some 100 kB.
inline constexpr qint64 MaxProjectFileSize = 64 * 1024 * 1024;

// Reads the file at `path` into a fresh document (see readProjectText). A file that cannot be
// opened or read fills `error`.
TProjectReadResult readProjectFile(const QString& path);

// Writes the document in the current layout to `path` through a QSaveFile, so a failed or
// interrupted save leaves the previous file as it was. Returns the error, empty on success. The
// document itself is not changed.
QString writeProjectFile(const TTazuForm& form, const QString& path);
