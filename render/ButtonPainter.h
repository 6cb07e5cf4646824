#pragma once

#include "document/TazuForm.h"

#include <QRect>

// Brings a state object's paint cache up to date: rebuilds it when `modified` is set or it does
// not hold the part of the state that lies on the applet (visibleButtonPart). The cache holds
// that part of the state's complete picture (background, image, border, highlight box,
// selection mark and both text layers), pixel for pixel; its QImage::offset() is where the part
// starts in the state, so a button far larger than the applet costs no more than the applet. A
// transparent state takes its backdrop from the applet's paint cache, which the caller brings up
// to date first. Returns true when it rebuilt.
bool PaintButton(TTazuPanel& panel, const TTazuForm& form);

// Rebuilds the cache completely and clears `modified`.
void DrawButton(TTazuPanel& panel, const TTazuForm& form);

// The part of the state, in its own coordinates, that lies on the applet's client area; empty
// when none does.
QRect visibleButtonPart(const TTazuPanel& panel, const TTazuForm& form);

// Paints `part` (in the state's coordinates) of the state's complete picture into `image`,
// sized to the part and offset to its top-left corner, with or without its selection mark; the
// state's own cache and flags are left alone.
void renderButtonPart(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection,
                      const QRect& part);
// The same for the whole picture.
void renderButtonPicture(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection);

// What lies over a state's background and picture: its border, highlight box and, with
// `withSelection`, its selection mark, drawn into `image` at one pixel per pixel; pixel (0, 0)
// of `image` is pixel `origin` of the state.
void drawButtonFrame(const TTazuPanel& panel, QImage& image, bool withSelection, QPoint origin = {});
