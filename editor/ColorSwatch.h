#pragma once

#include "platform/Color.h"

#include <QIcon>
#include <optional>

// The colour a colour button stands for, as an icon on the button; when the selected buttons
// differ, the swatch is split between the first two colours.
QIcon colorSwatch(TColor color, std::optional<TColor> second = std::nullopt);
// The swatch's size in pixels.
inline constexpr int SwatchWidth = 24;
inline constexpr int SwatchHeight = 12;
