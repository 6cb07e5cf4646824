#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <QStringList>

// The files a page needs beside the applet: the applet's background image and, for every button
// and state, its image and sound. Their copies carry the names the document gives them.

// Deletes from "Required Files" and "Applet Temp" the copies of every file the document names;
// other files in those folders stay.
void ClearWorkingCopies(const TTazuForm& form);

enum class TCopyMode { KeepExisting, Replace };

// Copies every file the document names into `folder`. In the working folders copies never
// replace (KeepExisting); publishing into a folder of the user's replaces. A missing source
// copies nothing; the names whose source was not found are returned. Copies that were tried and
// failed are added to `failures` (when given), each naming the target and the reason.
QStringList CopyRequiredFiles(const TTazuForm& form, const QString& folder,
                              TCopyMode mode = TCopyMode::KeepExisting, QStringList* failures = nullptr);

// The file the applet's background image is copied from: `imageName` when it names an existing
// file, else `imagePath`, else the project's folder + `imageName` (the order the preview finds
// it in). Empty when none exists.
QString appletImageSource(const TTazuForm& form);

// The file a state's sound is copied from: `soundPath`, else `soundName`, else the project's
// folder + `soundName`, the first that exists. Empty when none exists.
QString soundSource(const TTazuPanel& panel, const QString& projectFile);
