#pragma once

#include "platform/Color.h"

#include <optional>

// The colour dialog of the colour buttons, preset to `current`: the chosen colour, or nothing
// when the user cancels.
std::optional<TColor> pickColor(TColor current);
