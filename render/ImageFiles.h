#pragma once

#include "document/TazuForm.h"

#include <QImage>
#include <QString>

// Finding and decoding the background images of the applet and of button states.
//
// Each LoadImage discards the previous picture, finds the file (the applet and a state search
// in different orders) and decodes it when its extension is exactly ".gif", ".GIF", ".jpg" or
// ".JPG". `folder` is the project's folder (with a trailing separator) or empty. A missing file,
// an empty name or another extension is not an error: the object simply has no picture. The
// return value is empty on success and otherwise the decoder's error naming the file; the object
// is then left without a picture. Pictures come from TPictureStore::shared(), so every object
// that names one file shares one decoded picture.
QString LoadImage(TTazuForm& form, const QString& folder);
QString LoadImage(TTazuPanel& panel, const QString& folder);

// Decodes the file afresh, without the store: a GIF (first frame, transparent colour kept as
// alpha 0) or a JPEG, told apart by the file's first bytes; the name must end in one of the four
// accepted extensions. Returns false with `error` set (naming the file) when nothing can be shown.
bool decodeImageFile(const QString& path, QImage& picture, QString& error);

// True when the name ends in ".gif", ".GIF", ".jpg" or ".JPG", the only names that are drawn.
bool isPictureName(const QString& path);

// Why the picture named `path` cannot be drawn, for the windows that choose one: the name is not
// one that is drawn, the file is missing, or the decoder's error. Empty when it can be drawn.
QString pictureProblem(const QString& path);

// The picture an open dialog's preview shows for `path` (through the store, so choosing the file
// then costs no second decode), or a null image with `problem` set as pictureProblem sets it.
QImage previewPicture(const QString& path, QString& problem);
