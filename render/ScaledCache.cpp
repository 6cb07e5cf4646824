#include "render/ScaledCache.h"

#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/ScaledPicture.h"

#include <algorithm>

void TScaledCache::setScale(int scale)
{
    scale = std::clamp(scale, 1, MaxPictureScale);
    if (scale != m_scale)
        clear();
    m_scale = scale;
}

const QImage& TScaledCache::applet(TTazuForm& form)
{
    PaintApplet(form);
    const qint64 key = form.paintCache.cacheKey();
    if (m_applet.picture.isNull() || m_applet.source != key) {
        m_applet.picture = scaledAppletPicture(form, m_scale);
        m_applet.source = key;
    }
    return m_applet.picture;
}

const QImage& TScaledCache::button(TTazuPanel& panel, TTazuForm& form)
{
    const qint64 backdrop = panel.transparentBk() ? applet(form).cacheKey() : 0;
    PaintButton(panel, form);
    TEntry& entry = m_buttons[&panel];
    const qint64 key = panel.paintCache.cacheKey();
    if (entry.picture.isNull() || entry.source != key || entry.backdrop != backdrop) {
        // A state that reaches past the applet is grown from the part its one-pixel cache holds,
        // so that a button far larger than the applet costs no more than the applet here either;
        // its text and pictures are then as sharp as the cache's.
        if (visibleButtonPart(panel, form) != QRect(0, 0, panel.Width(), panel.Height())) {
            entry.picture = scaleUp(panel.paintCache, m_scale);
            entry.picture.setDevicePixelRatio(m_scale);
            entry.picture.setOffset(panel.paintCache.offset());
        } else {
            entry.picture = scaledButtonPicture(panel, m_applet.picture, m_scale, true);
        }
        entry.source = key;
        entry.backdrop = backdrop;
    }
    return entry.picture;
}

void TScaledCache::clear()
{
    m_applet = TEntry();
    m_buttons.clear();
}
