#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes the first frame of a GIF held in memory into an ARGB32 picture of the logical screen
// size; the transparent colour and the screen outside the frame get alpha 0. Returns false with
// `error` set (without the file name) for corrupt, truncated or oversized data.
bool decodeGif(const QByteArray& data, QImage& picture, QString& error);
