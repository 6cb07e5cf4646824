/*
 * Forwards the editor's painting, hit-testing and image-loading calls to the renderer's free
 * functions, adding only the applet repaint that a transparent state needs before its own.
 */
#include "editor/RenderBridge.h"

#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/ImageFiles.h"

namespace RenderBridge {

bool paintApplet(TTazuForm& form)
{
    return PaintApplet(form);
}

bool paintButton(TTazuPanel& panel, TTazuForm& form)
{
    // A transparent state's backdrop is the applet's picture.
    if (panel.transparentBk())
        PaintApplet(form);
    return PaintButton(panel, form);
}

THitZone hitZone(int x, int y, int width, int height)
{
    return hitTestZone(x, y, width, height);
}

QString loadImage(TTazuForm& form, const QString& folder)
{
    return LoadImage(form, folder);
}

QString loadImage(TTazuPanel& panel, const QString& folder)
{
    return LoadImage(panel, folder);
}

QImage previewPicture(const QString& path, QString& problem)
{
    // The global qualifier reaches the renderer's function; unqualified, the name would find this
    // function and call itself.
    return ::previewPicture(path, problem);
}

} // namespace RenderBridge
