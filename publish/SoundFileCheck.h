#pragma once

#include <QString>

// Whether the menu script can play the sound file at `path`: a Sun/NeXT .au file (magic number
// ".snd") whose header gives an encoding the script decodes (8-bit mu-law or A-law, 8-, 16-, 24-
// or 32-bit linear, 32- or 64-bit float), 1 to 8 channels, a sample rate the browser's audio
// accepts (3000 to 768000 per second) and at least one whole frame of samples. Returns the
// reason, naming the file, when it cannot be played: missing, unreadable or not such a file.
// Empty when it can be played, or when `path` is empty (no sound chosen).
QString soundFileProblem(const QString& path);
