#pragma once

#include "document/TazuForm.h"

#include <QString>
#include <QStringList>
#include <memory>

// Opening and saving project files: the format (document/), the working copies (publish/) and
// the images (render/) together. Nothing here asks or tells the user: what went wrong comes back
// as text for the caller to show.

struct TLoadResult {
    // The document read from the file, with its images loaded and `fileName` set; the caller puts
    // it in place of the open one. Null when nothing was loaded.
    std::unique_ptr<TTazuForm> form;
    // The file existed, so loading was attempted (the path belongs in the recent-file list).
    bool attempted = false;
    // Why nothing was loaded; empty when loading succeeded or the file is absent.
    QString error;
    // What the user is told even when loading succeeded, besides the pictures: a file of an older
    // layout.
    QStringList notes;
    // Each picture that could not be read, naming the file and the reason. Its button state (or
    // the applet) is left without a picture and keeps the picture's name.
    QStringList pictureErrors;

    // The messages a window shows: the notes, then one listing the pictures that could not be read.
    QStringList messages() const;
};

// Reads the project at `path` into a fresh document. An absent file does nothing. A file that
// is not a project file, cannot be read or is damaged leaves the open document untouched.
// Pictures that cannot be decoded do not stop the load: every one is tried and each failure is
// reported. Before the new document is returned, the working copies of the open one (`current`,
// may be null) are deleted.
TLoadResult LoadProject(const TTazuForm* current, const QString& path);

// Reads every picture the design names (states look in `folder` too, see LoadImage); one that
// cannot be read leaves its object without a picture and its name in the design. Returns why each
// one failed, once per picture.
QStringList loadDesignPictures(TTazuForm& form, const QString& folder);
// The one message that names the pictures that could not be read.
QString picturesMessage(const QStringList& errors);

// For the command line: the project at `path` loaded as LoadProject does, or the start-up design
// when `path` is empty. Null with `error` set (one line) when the file is missing or cannot be
// loaded, or names pictures that cannot be read (each is named); notes such as the older-layout
// warning go to `notes`. Control characters from the file are shown as \xNN.
std::unique_ptr<TTazuForm> commandLineDocument(const QString& path, QString& error, QStringList& notes);
