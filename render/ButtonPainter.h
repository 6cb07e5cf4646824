#pragma once

#include "document/TazuForm.h"

// Brings a state object's paint cache up to date: rebuilds it when `modified` is set or its size
// differs from the object. The cache holds the complete picture of the state (background,
// image, border, highlight box, selection mark and both text layers). A transparent state takes
// its backdrop from the applet's paint cache, which the caller brings up to date first.
// Returns true when it rebuilt.
bool PaintButton(TTazuPanel& panel, const TTazuForm& form);

// Rebuilds the cache completely and clears `modified`.
void DrawButton(TTazuPanel& panel, const TTazuForm& form);

// Paints the complete picture of a state into `image` (resized to the object), with or without
// its selection mark; the state's own cache and flags are left alone.
void renderButtonPicture(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection);

// What lies over a state's background and picture: its border, highlight box and, with
// `withSelection`, its selection mark, drawn into `image` at one pixel per pixel.
void drawButtonFrame(const TTazuPanel& panel, QImage& image, bool withSelection);
