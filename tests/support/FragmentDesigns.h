#pragma once

#include "document/NewApplet.h"

#include <QString>
#include <memory>

// Designs the fragment tests check line by line, which the import must read back as they were.

// `count` new buttons on a new applet.
inline std::unique_ptr<TTazuForm> designWithButtons(int count)
{
    auto form = NewAppletDocument();
    for (int i = 0; i < count; ++i)
        form->CreateMenuItem();
    return form;
}

// Two buttons left in slots 3 and 0 (in that order) after two of four were deleted.
inline std::unique_ptr<TTazuForm> buttonsInSlots3And0()
{
    auto form = designWithButtons(4);
    form->takeButton(1);
    form->takeButton(2);
    form->buttonOrder = {"3", "0"};
    return form;
}

// Every applet value away from its default, the gradient off.
inline std::unique_ptr<TTazuForm> appletValuesDesign()
{
    auto form = NewAppletDocument();
    form->SetbkColor(0x00400000);
    form->SetfadeColor(0x0080FFFF);
    form->SetimageName("back.gif");
    form->SetimageStyle(0);
    form->SetimageX(-7);
    form->SetimageY(12);
    form->SetloadText(QString());
    form->Setraised(false);
    form->SetborderWidth(3);
    form->SetbdrStyle(3);
    form->SetborderShading(40);
    form->SetClientSize(300, 45);
    return form;
}

// One button whose "On MouseOver" state has no highlight, no gradient (its fade colour kept), a
// raised look, a shadow, a transparent background and a two-line caption, and whose "On Click"
// caption ends in a line break.
inline std::unique_ptr<TTazuForm> stateValuesDesign()
{
    auto form = NewAppletDocument();
    const int slot = form->CreateMenuItem();
    TTazuPanel* s2 = form->panel(2, slot);
    s2->SethighlightColor(0x0000FF);
    s2->SetshowHighlight(false);
    s2->Setfade(false);
    s2->SetbkColor(0x123456);
    s2->SetfadeColor(0xABCDEF);
    s2->Setraised(true);
    s2->SetfontShadow(true);
    s2->SettransparentBk(true);
    s2->SetCaption("Our\r\nProducts");
    form->panel(3, slot)->SetCaption("Home\r\n");
    form->panel(3, slot)->SetshowHighlight(true);
    return form;
}

// The APPLET element of a menu of no buttons, `width` pixels wide, with `image` as its picture, as
// an old page holds it.
inline QString menuElement(int width, const QString& image)
{
    return QStringLiteral("<APPLET CODE=\"tazubutton.class\" WIDTH=%1 HEIGHT=20>\n"
                          "<PARAM NAME=\"GENERAL\" "
                          "VALUE=\"0|10|000000|%2|1|0|0|1000|Loading...|000000|FFFFFF|000000\">\n"
                          "<PARAM NAME=\"BORDER\" VALUE=\"4|C0C0C0|1|0|28\">\n</APPLET>\n")
        .arg(width)
        .arg(image);
}
