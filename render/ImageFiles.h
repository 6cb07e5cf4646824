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
// is then left without a picture.
QString LoadImage(TTazuForm& form, const QString& folder);
QString LoadImage(TTazuPanel& panel, const QString& folder);

// Decodes a GIF (first frame, transparent colour kept as alpha 0) or a JPEG by its exact-case
// extension. Returns false with `error` set when the file cannot be decoded.
bool decodeImageFile(const QString& path, QImage& picture, QString& error);
