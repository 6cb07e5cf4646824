#include "document/TazuPanel.h"

TTazuPanel::TTazuPanel(TTazuForm* owner) : m_owner(owner)
{
    SetDefaults();
}

void TTazuPanel::SetDefaults()
{
    SetBounds(m_left, m_top, DefaultWidth, DefaultHeight);
    Setselected(false);
    SetbkColor(0x000000);
    SetborderColor(0x800000);
    SetfadeColor(0x800000);
    SetborderWidth(2);
    SetborderStyle(3);
    Setraised(false);
    SetborderShading(24);
    Setfade(true);
    SetimageName(QString());
    SetimageStyle(2);
    SetimageX(0);
    SetimageY(0);
    SetfontName(2);
    SetfontSize(14);
    SetfontStyle(0);
    SetfontColor(0xFFFFFF);
    SetfontShadowColor(0x00FFFF);
    SetfontShadow(false);
    SetfontAlignment(2);
    SethintText(QString());
    SethintFont(2);
    SethintSize(12);
    SethintStyle(0);
    SethintBkClr(0x80FFFF);
    SethintBdrClr(0x000000);
    SethintTextClr(0x000000);
    Setlink(QString());
    Setframe(QString());
    Setstatus(QString());
    SetsoundName(QStringLiteral(" "));
    SetitemLink(-1);
    SetimagePath(QString());
    SetsoundPath(QString());
    SethighlightColor(0x00FFFF);
    SetshowHighlight(false);
    SettransparentBk(false);
    Setmodified(true);
}

void TTazuPanel::SetBounds(int left, int top, int width, int height)
{
    const bool moved = left != m_left || top != m_top;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (moved && m_transparentBk)
        m_modified = true;
}
