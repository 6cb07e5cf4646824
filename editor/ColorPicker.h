#pragma once

#include "document/TazuForm.h"

// The colour picker of the applet settings: the colour dialog preset to `current`. Confirming
// marks the document modified and returns the chosen colour; cancelling returns `current` and
// leaves the flag alone.
TColor getColor(TTazuForm& form, TColor current);
