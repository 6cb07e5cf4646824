#pragma once

#include "document/TazuForm.h"

#include <QHash>
#include <QImage>

// The pictures that a preview at a device pixel ratio above 1 shows: the applet and every button
// state at `scale` device pixels per pixel (see ScaledPicture.h), each rebuilt only when the
// one-pixel paint cache it follows was rebuilt, or for a transparent state when the applet's
// was. The one-pixel caches stay the editor's truth (hit tests, transparency); this only adds
// the sharp copies to paint.
class TScaledCache {
public:
    // 1 to 4; a change drops every picture.
    void setScale(int scale);

    // Brings the applet's paint cache up to date (PaintApplet) and returns its picture.
    const QImage& applet(TTazuForm& form);

    // Brings the state's paint cache up to date (PaintButton) and returns its picture with the
    // selection mark, as the preview shows it, from its offset() on (in pixels of the design).
    const QImage& button(TTazuPanel& panel, TTazuForm& form);

    // Drops everything kept.
    void clear();

private:
    struct TEntry {
        qint64 source = 0;   // cacheKey of the one-pixel cache it was made from
        qint64 backdrop = 0; // cacheKey of the applet's picture, for transparent states
        QImage picture;
    };
    int m_scale = 1;
    TEntry m_applet;
    QHash<const TTazuPanel*, TEntry> m_buttons;
};
