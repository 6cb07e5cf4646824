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
