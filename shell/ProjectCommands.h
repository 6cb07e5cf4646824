#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Opening and saving project files: the format (document/), the working copies (publish/) and
// the images (render/) together. Messages go through prompts().

struct TLoadResult {
    // The document read from the file, with its images loaded, `fileName` set; the caller puts
    // it in place of the open one. Null when nothing was loaded.
    std::unique_ptr<TTazuForm> form;
    // The file existed, so loading was attempted (and the recent-file hook was called).
    bool attempted = false;
    // What went wrong (already shown); empty when loading succeeded or the file is absent.
    QString error;
};

// Reads the project at `path` into a fresh document. An absent file does nothing. A file that
// is not a project file, cannot be read, is damaged or names an image that cannot be decoded
// leaves the open document untouched. Before the new document is returned, the working copies
// of the open one (`current`, may be null) are deleted.
TLoadResult LoadProject(const TTazuForm* current, const QString& path);

// Writes the document to its `fileName` (nothing when it has none). On success `modified`
// becomes false and the recent-file hook is called; on failure the previous file stays as it
// was, `modified` stays true and the message names the file and the reason.
bool SaveProject(TTazuForm& form);

// For the command line: the project at `path` loaded as LoadProject does, or the start-up design
// when `path` is empty. Null with `error` set (one line) when the file is missing or cannot be
// loaded; notes such as the older-layout warning go to `notes`.
std::unique_ptr<TTazuForm> commandLineDocument(const QString& path, QString& error, QStringList& notes);

// Called with the path on every save and on every load attempt of an existing file, for the
// recent-file list. Empty by default.
void setRecentFileHook(std::function<void(const QString&)> hook);
