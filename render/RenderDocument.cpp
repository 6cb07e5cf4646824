/*
 * Builds one flat image of the applet with every button of one state painted over it, at the given
 * scale. At scale 1 it starts from the form's one-pixel paint cache and each button's paint cache.
 * Above 1 it rebuilds every picture through the scaled-picture functions.
 */
#include "render/RenderDocument.h"

#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/PictureDrawing.h"
#include "render/ScaledPicture.h"

namespace {

QImage renderScaled(TTazuForm& form, int state, int scale)
{
    // Buttons are drawn into a copy, so `applet` stays unmarked and can be the backdrop of each
    // transparent button; the false argument leaves selection marks out.
    const QImage applet = scaledAppletPicture(form, scale);
    QImage result = applet.copy();
    if (result.isNull())
        return result;
    // Positions below are multiplied by the scale, so the copy is marked as one device pixel per
    // pixel.
    result.setDevicePixelRatio(1);
    for (int position = 0; position < form.buttonCount(); ++position) {
        if (const TTazuPanel* panel = form.panel(state, form.slotAt(position)))
            drawPictureAt(result, scaledButtonPicture(*panel, applet, scale, false), panel->Left() * scale,
                          panel->Top() * scale);
    }
    return result;
}

} // namespace

QImage RenderDocument(TTazuForm& form, int state, int scale)
{
    // The paint caches hold only one pixel per pixel, so any larger scale rebuilds the pictures.
    if (scale > 1)
        return renderScaled(form, state, scale);
    PaintApplet(form);
    QImage result = form.paintCache.copy();
    if (result.isNull())
        return result;
    // Buttons later in the button order lie on top of earlier ones.
    for (int position = 0; position < form.buttonCount(); ++position) {
        TTazuPanel* panel = form.panel(state, form.slotAt(position));
        if (!panel)
            continue;
        // Only the part of a button on the applet is painted; the picture says where it starts.
        QImage unmarked;
        // A selected button's visible part is rendered again with the flag false into a local
        // image, while other buttons reuse their brought-up-to-date cache.
        if (panel->selected())
            renderButtonPart(*panel, form, unmarked, false, visibleButtonPart(*panel, form));
        else
            PaintButton(*panel, form);
        const QImage& picture = panel->selected() ? unmarked : panel->paintCache;
        // For example, a button at Left 90 whose picture starts at x 5 is drawn at x 95.
        drawPictureAt(result, picture, panel->Left() + picture.offset().x(),
                      panel->Top() + picture.offset().y());
    }
    return result;
}
