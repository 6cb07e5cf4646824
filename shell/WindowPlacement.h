#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` goes so that it does not cover `keepClear` (the window the user works
// in): right of it, below, left or above, in that order, the first place where it fits on
// `screen` without covering it; when none does, the place that covers the least of it. The
// window is kept on the screen; one larger than the screen starts at its top-left corner.
QPoint positionBeside(QSize size, const QRect& keepClear, const QRect& screen);

// Moves `window` beside `keepClear` (a shown top-level window) on `keepClear`'s screen.
void placeBeside(QWidget& window, const QWidget& keepClear);
