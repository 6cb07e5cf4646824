#pragma once

#include <QChar>
#include <QString>

// Drive letters name root folders. By default C is "/"; the environment variable
// QUELLMARK_DRIVES overrides the whole map ("C=/,D=/mnt/data"). The map is read on every call
// so that a changed environment takes effect at once.
class TDriveMap {
public:
    // The root folder of `letter` (case ignored), or an empty string when the letter is unmapped.
    static QString root(QChar letter);
    // The mapped letters, A to Z, joined ("CD").
    static QString letters();
    // The mapped letters whose root folder exists: the fixed drives of this machine.
    static QString fixedDrives();
};
