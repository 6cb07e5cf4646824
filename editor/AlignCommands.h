#pragma once

#include "document/Document.h"

// Lines the selected buttons up with the outermost one. The edge is found on the "On Load"
// states (they give the published positions); every state of a moved button moves with it, so
// the preview shows on every page what the menu will do. Nothing snaps to the grid.
enum class TAlignEdge { LeftSides, RightSides, Tops, Bottoms };

// Returns the slots that were moved, in button order.
QList<int> alignButtons(TDocument& document, TAlignEdge edge);

// Gives the selected buttons the width, the height or both of the first-selected one (every
// state), keeping their top-left corners; one step.
enum class TSizeMatch { Width, Height, Both };
QList<int> matchSizes(TDocument& document, TSizeMatch match);

// Spaces the selected buttons evenly between the outermost two (every state): the gaps between
// neighbours become equal, the first and the last stay; one step.
enum class TSpacing { Across, Down };
QList<int> spaceEvenly(TDocument& document, TSpacing spacing);
