#pragma once

#include "document/Codes.h"
#include "document/Property.h"
#include "platform/Color.h"

#include <QImage>
#include <QString>

class TTazuForm;

// Every design property of a button state, one row each: kind, type, name, what the setter marks
// (QM_STALE: the cached picture; QM_STORE: nothing) and the default. The declaration, the
// defaults, generic access, copying and the change rules all come from this list; the project
// file and the PARAM line keep their own orders.
#define QM_PANEL_PROPERTIES(X)                                                                               \
    X(Color, TColor, bkColor, QM_STALE, 0x000000)                                                            \
    X(Color, TColor, borderColor, QM_STALE, 0x800000)                                                        \
    X(Color, TColor, fadeColor, QM_STALE, 0x800000)                                                          \
    X(Integer, qint16, borderWidth, QM_STALE, 2)                                                             \
    X(Integer, qint16, borderStyle, QM_STALE, BorderKind::Bump)                                              \
    X(Bool, bool, raised, QM_STALE, false)                                                                   \
    X(Integer, qint32, borderShading, QM_STALE, 24)                                                          \
    X(Bool, bool, fade, QM_STALE, true)                                                                      \
    X(Text, QString, imageName, QM_STORE, QString())                                                         \
    X(Integer, quint8, imageStyle, QM_STALE, ImagePlacement::Left)                                           \
    X(Integer, qint16, imageX, QM_STALE, 0)                                                                  \
    X(Integer, qint16, imageY, QM_STALE, 0)                                                                  \
    X(Integer, quint8, fontName, QM_STALE, FontFace::Arial)                                                  \
    X(Integer, quint8, fontSize, QM_STALE, 14)                                                               \
    X(Integer, quint8, fontStyle, QM_STALE, FontStyle::Plain)                                                \
    X(Color, TColor, fontColor, QM_STALE, 0xFFFFFF)                                                          \
    X(Color, TColor, fontShadowColor, QM_STALE, 0x00FFFF)                                                    \
    X(Bool, bool, fontShadow, QM_STALE, false)                                                               \
    X(Integer, quint8, fontAlignment, QM_STALE, TextAlignment::Center)                                       \
    X(Text, QString, hintText, QM_STORE, QString())                                                          \
    X(Integer, quint8, hintFont, QM_STORE, FontFace::Arial)                                                  \
    X(Integer, qint16, hintSize, QM_STORE, 12)                                                               \
    X(Integer, quint8, hintStyle, QM_STORE, FontStyle::Plain)                                                \
    X(Color, TColor, hintBkClr, QM_STORE, 0x80FFFF)                                                          \
    X(Color, TColor, hintBdrClr, QM_STORE, 0x000000)                                                         \
    X(Color, TColor, hintTextClr, QM_STALE, 0x000000)                                                        \
    X(Text, QString, link, QM_STORE, QString())                                                              \
    X(Text, QString, frame, QM_STORE, QString())                                                             \
    X(Text, QString, status, QM_STORE, QString())                                                            \
    X(Text, QString, soundName, QM_STALE, QStringLiteral(" "))                                               \
    X(Integer, qint16, itemLink, QM_STORE, -1)                                                               \
    X(Text, QString, imagePath, QM_STALE, QString())                                                         \
    X(Text, QString, soundPath, QM_STORE, QString())                                                         \
    X(Text, QString, itemName, QM_STORE, QString())                                                          \
    X(Color, TColor, highlightColor, QM_STALE, 0x00FFFF)                                                     \
    X(Bool, bool, showHighlight, QM_STALE, false)                                                            \
    X(Bool, bool, transparentBk, QM_STALE, false)

// The properties of the table, then the bounds and the caption, which every state has too.
enum class TPanelProperty : quint8 { QM_PANEL_PROPERTIES(QM_TABLE_ENUM) Left, Top, Width, Height, Caption };
inline constexpr int PanelPropertyCount = int(TPanelProperty::Caption) + 1;

// One button in one state (1 "On Load", 2 "On MouseOver", 3 "On Click"). A plain object: the
// preview window shows it, the renderer paints it into `paintCache`.
class TTazuPanel {
#define QM_STALE m_modified = true
#define QM_STORE (void)0
    QM_PANEL_PROPERTIES(QM_TABLE_DECLARE)
    // Not design: the picture is stale; the button is drawn selected; which state this object is.
    QM_PROPERTY(bool, modified, QM_STORE)
    QM_PROPERTY(bool, selected, QM_STORE)
    QM_PROPERTY(quint8, state, QM_STORE)
#undef QM_STALE
#undef QM_STORE

public:
    using Property = TPanelProperty;
    static constexpr int DefaultWidth = 95;
    static constexpr int DefaultHeight = 30;

    explicit TTazuPanel(TTazuForm* owner = nullptr);
    TTazuPanel(const TTazuPanel&) = delete;
    TTazuPanel& operator=(const TTazuPanel&) = delete;

    void SetDefaults();

    // Generic access by property, for the file, the change path and copying.
    TPropertyValue value(TPanelProperty property) const;
    void setValue(TPanelProperty property, const TPropertyValue& value);
    static TPropertyKind kind(TPanelProperty property);
    static const char* name(TPanelProperty property);
    // Every design property of `from` (table, bounds and caption) except those `keep` names.
    void copyFrom(const TTazuPanel& from, std::initializer_list<TPanelProperty> keep = {});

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

    // The button text of this state; lines are separated by CR LF. Setting it marks the picture
    // stale.
    const QString& Caption() const
    {
        return m_caption;
    }
    void SetCaption(const QString& caption)
    {
        m_caption = caption;
        m_modified = true;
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
