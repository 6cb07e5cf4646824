/*
 * Paints the pictures of button states into their caches. renderButtonPart fills an image with
 * just one rectangle of a state: backdrop, picture, border, highlight, selection mark and caption.
 * Every drawing step is shifted by the rectangle's top-left corner. PaintButton decides whether a
 * cached part still serves by checking the size tag kept in the image's text and the rectangle
 * formed by its offset and size. DrawButton repaints the visible part and stores that tag.
 */
#include "render/ButtonPainter.h"

#include "render/Borders.h"
#include "render/ColorRules.h"
#include "render/PictureDrawing.h"
#include "render/Raster.h"
#include "render/TextLayer.h"

#include <algorithm>

namespace {

// Drawing in the state's own coordinates into the part of its picture that `image` holds.

void drawBackground(const TTazuPanel& panel, const TTazuForm& form, const TPartCanvas& part, int w, int h)
{
    const QPoint o = part.origin;
    // A transparent state copies the applet's cache, shifted so that part pixel (0, 0) gets applet
    // pixel (Left + o.x, Top + o.y).
    if (panel.transparentBk())
        drawPictureAt(part.image, form.paintCache, -panel.Left() - o.x(), -panel.Top() - o.y());
    else if (panel.fade())
        fadeBackground(panel.bkColor(), panel.fadeColor(), part.image, qint16(w), qint16(h),
                       panel.borderWidth(), o.y(), o.x());
    else
        fillRect(part.image, -o.x(), -o.y(), w - o.x(), h - o.y(), toRgb(panel.bkColor()));
}

void drawHighlight(const TPartCanvas& part, int w, int h, QRgb pen)
{
    part.line(0, 0, w - 1, 0, pen);
    part.line(0, 0, 0, h - 1, pen);
    part.line(0, h - 1, w, h - 1, pen);
    part.line(w - 1, 0, w - 1, h - 1, pen);
}

void drawSelectionMark(const TPartCanvas& part, int w, int h, QRgb pen)
{
    // The unfilled rectangle (2, 2)-(W - 2, H - 2): outline x = 2 .. W - 3, y = 2 .. H - 3.
    const int right = w - 3;
    const int bottom = h - 3;
    // A state too small for the mark gets none: a width of 4 gives right = 1.
    if (right < 2 || bottom < 2)
        return;
    // Each end is one past the last outline pixel, W - 2 for x = W - 3, as the outline stated
    // above requires.
    part.dotted(2, 2, right + 1, 2, pen);
    part.dotted(2, bottom, right + 1, bottom, pen);
    part.dotted(2, 2, 2, bottom + 1, pen);
    part.dotted(right, 2, right, bottom + 1, pen);
}

// The state's size a cache was painted for, kept with its pixels: a part says nothing of it.
const QString ObjectSizeKey = QStringLiteral("objectSize");

// A tag such as "120x40". It lets PaintButton reject a cache painted for another size even when
// its offset and size still cover the part.
QString objectSize(const TTazuPanel& panel)
{
    return QStringLiteral("%1x%2").arg(panel.Width()).arg(panel.Height());
}

} // namespace

void drawButtonFrame(const TTazuPanel& panel, QImage& image, bool withSelection, QPoint origin)
{
    const int w = panel.Width();
    const int h = panel.Height();
    const TPartCanvas part{image, origin};
    drawBorderStyle(image, w, h,
                    {panel.borderStyle(), panel.raised(), panel.borderWidth(), panel.borderColor(),
                     panel.borderShading()},
                    origin);
    if (panel.showHighlight())
        drawHighlight(part, w, h, toRgb(panel.highlightColor()));
    if (withSelection && panel.selected())
        drawSelectionMark(part, w, h, toRgb(contrastColor(panel.bkColor())));
}

QRect visibleButtonPart(const TTazuPanel& panel, const TTazuForm& form)
{
    // In 64 bits: a file may place a button anywhere an integer reaches.
    const qint64 left = std::max<qint64>(0, -qint64(panel.Left()));
    const qint64 top = std::max<qint64>(0, -qint64(panel.Top()));
    const qint64 right = std::min<qint64>(panel.Width(), qint64(form.ClientWidth()) - panel.Left());
    const qint64 bottom = std::min<qint64>(panel.Height(), qint64(form.ClientHeight()) - panel.Top());
    // Empty when the state lies wholly off the client area. For example, Left = -30, Width 100 and
    // a 50-wide client give left 30 and right min(100, 80) = 80, so a part 50 wide.
    if (right <= left || bottom <= top)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void renderButtonPart(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection,
                      const QRect& part)
{
    const int w = panel.Width();
    const int h = panel.Height();
    ensureSize(image, part.width(), part.height());
    // When the image is still null after sizing, nothing is painted and no offset is set.
    if (image.isNull())
        return;
    // PaintButton reads this offset back to test whether the cache covers the visible part.
    image.setOffset(part.topLeft());
    drawBackground(panel, form, TPartCanvas{image, part.topLeft()}, w, h);
    // A transparent state draws no picture of its own over the copied backdrop.
    if (!panel.transparentBk())
        placePicture(image, panel.picture, panel.imageStyle(), panel.imageX(), panel.imageY(),
                     panel.borderWidth(), w, h, part.y(), part.x());
    // Frame and caption follow background and picture so that they lie on top of them.
    drawButtonFrame(panel, image, withSelection, part.topLeft());
    const TTextLayerStyle style = textLayerStyle(panel);
    drawTextLayers(image, panel.Caption(), style, toRgb(panel.fontColor()), panel.fontShadow(),
                   toRgb(panel.fontShadowColor()), w, h, 1, part.topLeft());
}

// A negative width or height becomes 0, which gives an empty part.
void renderButtonPicture(const TTazuPanel& panel, const TTazuForm& form, QImage& image, bool withSelection)
{
    renderButtonPart(panel, form, image, withSelection,
                     QRect(0, 0, std::max(panel.Width(), 0), std::max(panel.Height(), 0)));
}

bool PaintButton(TTazuPanel& panel, const TTazuForm& form)
{
    const QRect part = visibleButtonPart(panel, form);
    const QImage& cache = panel.paintCache;
    // A cache painted for this size that holds the part still serves: a button moved further
    // off the applet keeps its picture, one moved back on needs the part that came into view.
    const bool covers = !cache.isNull() && cache.text(ObjectSizeKey) == objectSize(panel) &&
                        QRect(cache.offset(), cache.size()).contains(part);
    // A modified state always repaints. Otherwise a covering cache, or a state with nothing on the
    // applet, keeps its pixels.
    if (!panel.modified() && (covers || part.isEmpty()))
        return false;
    DrawButton(panel, form);
    return true;
}

void DrawButton(TTazuPanel& panel, const TTazuForm& form)
{
    renderButtonPart(panel, form, panel.paintCache, true, visibleButtonPart(panel, form));
    // The size tag is written only when the cache holds pixels, so an empty cache never counts as
    // covering.
    if (!panel.paintCache.isNull())
        panel.paintCache.setText(ObjectSizeKey, objectSize(panel));
    panel.Setmodified(false);
}
