#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a JPEG held in memory into an opaque RGB32 picture. Returns false with `error` set to
// the decoder's reason (without the file name) for corrupt, truncated or oversized data.
bool decodeJpeg(const QByteArray& data, QImage& picture, QString& error);
