#pragma once

#include "document/TazuForm.h"

#include <QImage>

// The applet area as the preview shows it, every button drawn in `state` (1..3) without
// selection marks.
QImage RenderDocument(TTazuForm& form, int state);
