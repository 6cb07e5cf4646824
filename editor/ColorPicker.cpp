/*
 * Returns the colour chosen in the prompts' colour dialog, or nullopt on cancel.
 */
#include "editor/ColorPicker.h"

#include "platform/Prompts.h"

std::optional<TColor> pickColor(TColor current)
{
    TColor chosen = current;
    if (!prompts().chooseColor(current, chosen))
        return std::nullopt;
    return chosen;
}
