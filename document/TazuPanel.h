#pragma once

#include "document/Property.h"
#include "platform/Color.h"

#include <QImage>
#include <QString>

class TTazuForm;

// One button in one state (1 "On Load", 2 "On MouseOver", 3 "On Click"). A plain object: the
// preview window shows it, the renderer paints it into `paintCache`.
class TTazuPanel {
    // Setters that make the cached picture stale set `modified`; the others only store.
#define QM_STALE m_modified = true
#define QM_STORE (void)0
    QM_PROPERTY(bool, modified, QM_STORE)
    QM_PROPERTY(bool, selected, QM_STORE)
    QM_PROPERTY(TColor, bkColor, QM_STALE)
    QM_PROPERTY(TColor, borderColor, QM_STALE)
    QM_PROPERTY(TColor, fadeColor, QM_STALE)
    QM_PROPERTY(qint16, borderWidth, QM_STALE)
    QM_PROPERTY(qint16, borderStyle, QM_STALE)
    QM_PROPERTY(bool, raised, QM_STALE)
    QM_PROPERTY(qint32, borderShading, QM_STALE)
    QM_PROPERTY(bool, fade, QM_STALE)
    QM_STRING_PROPERTY(imageName, QM_STORE)
    QM_PROPERTY(quint8, imageStyle, QM_STALE)
    QM_PROPERTY(qint16, imageX, QM_STALE)
    QM_PROPERTY(qint16, imageY, QM_STALE)
    QM_PROPERTY(quint8, fontName, QM_STALE)
    QM_PROPERTY(quint8, fontSize, QM_STALE)
    QM_PROPERTY(quint8, fontStyle, QM_STALE)
    QM_PROPERTY(TColor, fontColor, QM_STALE)
    QM_PROPERTY(TColor, fontShadowColor, QM_STALE)
    QM_PROPERTY(bool, fontShadow, QM_STALE)
    QM_PROPERTY(quint8, fontAlignment, QM_STALE)
    QM_STRING_PROPERTY(hintText, QM_STORE)
    QM_PROPERTY(quint8, hintFont, QM_STORE)
    QM_PROPERTY(qint16, hintSize, QM_STORE)
    QM_PROPERTY(quint8, hintStyle, QM_STORE)
    QM_PROPERTY(TColor, hintBkClr, QM_STORE)
    QM_PROPERTY(TColor, hintBdrClr, QM_STORE)
    QM_PROPERTY(TColor, hintTextClr, QM_STALE)
    QM_STRING_PROPERTY(link, QM_STORE)
    QM_STRING_PROPERTY(frame, QM_STORE)
    QM_STRING_PROPERTY(status, QM_STORE)
    QM_STRING_PROPERTY(soundName, QM_STALE)
    QM_PROPERTY(qint16, itemLink, QM_STORE)
    QM_STRING_PROPERTY(imagePath, QM_STALE)
    QM_PROPERTY(quint8, state, QM_STORE)
    QM_STRING_PROPERTY(soundPath, QM_STORE)
    QM_STRING_PROPERTY(itemName, QM_STORE)
    QM_PROPERTY(TColor, highlightColor, QM_STALE)
    QM_PROPERTY(bool, showHighlight, QM_STALE)
    QM_PROPERTY(bool, transparentBk, QM_STALE)
#undef QM_STALE
#undef QM_STORE

public:
    static constexpr int DefaultWidth = 95;
    static constexpr int DefaultHeight = 30;

    explicit TTazuPanel(TTazuForm* owner = nullptr);
    TTazuPanel(const TTazuPanel&) = delete;
    TTazuPanel& operator=(const TTazuPanel&) = delete;

    void SetDefaults();

    TTazuForm* owner() const
    {
        return m_owner;
    }

    int Left() const
    {
        return m_left;
    }
    int Top() const
    {
        return m_top;
    }
    int Width() const
    {
        return m_width;
    }
    int Height() const
    {
        return m_height;
    }
    void SetLeft(int v)
    {
        SetBounds(v, m_top, m_width, m_height);
    }
    void SetTop(int v)
    {
        SetBounds(m_left, v, m_width, m_height);
    }
    void SetWidth(int v)
    {
        SetBounds(m_left, m_top, v, m_height);
    }
    void SetHeight(int v)
    {
        SetBounds(m_left, m_top, m_width, v);
    }
    // A transparent state shows the applet beneath it, so moving it makes its picture stale.
    void SetBounds(int left, int top, int width, int height);

    // The button text of this state; lines are separated by CR LF. Whoever changes it marks the
    // picture stale.
    const QString& Caption() const
    {
        return m_caption;
    }
    void SetCaption(const QString& caption)
    {
        m_caption = caption;
    }

    // The slot number of the button.
    int Tag() const
    {
        return m_tag;
    }
    void SetTag(int tag)
    {
        m_tag = tag;
    }

    bool Visible() const
    {
        return m_visible;
    }
    void SetVisible(bool visible)
    {
        m_visible = visible;
    }

    // The decoded button image (null when there is none) and the paint cache, both owned here.
    QImage picture;
    QImage paintCache;

private:
    TTazuForm* m_owner;
    int m_left = 0;
    int m_top = 0;
    int m_width = DefaultWidth;
    int m_height = DefaultHeight;
    QString m_caption;
    int m_tag = 0;
    bool m_visible = false;
};
