#include "render/RenderDocument.h"

#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/PictureDrawing.h"

QImage RenderDocument(TTazuForm& form, int state)
{
    PaintApplet(form);
    QImage result = form.paintCache.copy();
    if (result.isNull())
        return result;
    // Buttons later in the button order lie on top of earlier ones.
    for (int position = 0; position < form.buttonCount(); ++position) {
        TTazuPanel* panel = form.panel(state, form.slotAt(position));
        if (!panel)
            continue;
        if (panel->selected()) {
            QImage unmarked;
            renderButtonPicture(*panel, form, unmarked, false);
            drawPictureAt(result, unmarked, panel->Left(), panel->Top());
        } else {
            PaintButton(*panel, form);
            drawPictureAt(result, panel->paintCache, panel->Left(), panel->Top());
        }
    }
    return result;
}
