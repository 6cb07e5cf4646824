#include "editor/ColorPicker.h"

#include "platform/Prompts.h"

TColor getColor(TTazuForm& form, TColor current)
{
    TColor chosen = current;
    if (!prompts().chooseColor(current, chosen))
        return current;
    form.Setmodified(true);
    return chosen;
}
