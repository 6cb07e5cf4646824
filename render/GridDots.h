#pragma once

#include "platform/Color.h"

#include <QImage>

// The alignment-grid dots of the applet: one pixel at every multiple of gridX across and gridY
// down, from (0, 0) through (W div gridX) x gridX and (H div gridY) x gridY, in the contrast
// colour of the background. A spacing of 0 or less draws nothing.
void drawGrid(QImage& cache, TColor bkColor, qint32 gridX, qint32 gridY, int width, int height);
