#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

// Writes small GIF files for the tests. The LZW stream uses literal codes only, with a clear
// code often enough that the code width never grows, which every decoder accepts.
struct TTestGif {
    int screenWidth = 0;
    int screenHeight = 0;
    QList<QRgb> colors;    // global colour map; padded to a power of two
    bool globalMap = true; // false: the file has no colour map at all
    int transparent = -1;  // index of the transparent colour, or -1
    int frameLeft = 0;
    int frameTop = 0;
    int frameWidth = 0; // 0: the screen size
    int frameHeight = 0;
    bool interlaced = false;
    QList<int> indexes; // frame pixels, row by row, in file order

    QByteArray encode() const;
};
