#pragma once

#include "document/TazuForm.h"

#include <QImage>

// The applet area as the preview shows it, every button drawn in `state` (1..3) without
// selection marks, at `scale` device pixels per pixel (see ScaledPicture.h).
QImage RenderDocument(TTazuForm& form, int state, int scale = 1);
