#pragma once

#include "document/Document.h"

// Lines the selected buttons up with the outermost one. The edge is found on the "On Load"
// states (they give the published positions); every state of a moved button moves with it, so
// the preview shows on every page what the menu will do. Nothing snaps to the grid.
enum class TAlignEdge { LeftSides, RightSides, Tops, Bottoms };

// Returns the slots that were moved, in button order.
QList<int> alignButtons(TDocument& document, TAlignEdge edge);
