#pragma once

#include "document/TazuForm.h"

// Brings the applet's paint cache up to date: rebuilds it (DrawBorder) when `modif` is set, it
// does not exist yet or its size differs from the client area. Returns true when it rebuilt.
bool PaintApplet(TTazuForm& form);

// Rebuilds the applet's paint cache completely: background or gradient, image, grid dots,
// border; clears `modif`.
void DrawBorder(TTazuForm& form);
