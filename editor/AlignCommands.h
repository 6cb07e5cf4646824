#pragma once

#include "document/TazuForm.h"

// Lines the selected buttons up with the outermost one. Only the state 1 objects move (they give
// the published positions); nothing snaps and the document's modified flag is left alone.
enum class TAlignEdge { LeftSides, RightSides, Tops, Bottoms };

// Returns the slots that were moved, in button order.
QList<int> alignButtons(TTazuForm& form, TAlignEdge edge);
