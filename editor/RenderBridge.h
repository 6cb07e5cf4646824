#pragma once

#include "document/TazuForm.h"
#include "render/HitTest.h"

#include <QString>

// The painting and image calls the editor makes, in one place: the windows call these and never
// the renderer directly, so the renderer's entry points are wired here alone.
namespace RenderBridge {

// Brings the applet's paint cache up to date; true when it was rebuilt.
bool paintApplet(TTazuForm& form);
// Brings a state's paint cache up to date (the applet's first when the state is transparent);
// true when the state's cache was rebuilt.
bool paintButton(TTazuPanel& panel, TTazuForm& form);
THitZone hitZone(int x, int y, int width, int height);
// Reloads the applet's background picture; empty on success, else the error naming the file.
QString loadImage(TTazuForm& form, const QString& folder);
QString loadImage(TTazuPanel& panel, const QString& folder);
// The picture an open dialog previews for `path`, or a null image with `problem` saying why the
// file will not be drawn.
QImage previewPicture(const QString& path, QString& problem);

} // namespace RenderBridge
