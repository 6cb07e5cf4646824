#pragma once

#include "document/TazuForm.h"

// The order of the values in a project file of the current and the 4.0 layout. The reader and
// the writer both walk these tables; what a value is (colour, flag, number, text) comes from the
// property tables of TTazuForm and TTazuPanel.

// After the three header lines and the button count: the applet's values. The alternate HTML is
// written escaped when it has line breaks (see ProjectFileWriter.h); the marker line that says
// so follows `fade`.
inline constexpr TFormProperty ProjectAppletFields[] = {
    TFormProperty::ClientWidth, TFormProperty::ClientHeight,  TFormProperty::borderWidth,
    TFormProperty::bdrStyle,    TFormProperty::borderShading, TFormProperty::imageName,
    TFormProperty::imagePath,   TFormProperty::imageX,        TFormProperty::imageY,
    TFormProperty::imageStyle,  TFormProperty::altHTML,       TFormProperty::loadText,
    TFormProperty::fadeColor,   TFormProperty::borderColor,   TFormProperty::bkColor,
    TFormProperty::loadBkColor, TFormProperty::loadFontColor, TFormProperty::raised,
    TFormProperty::fade,
};

// One button state, after its header line and, in state 1, the button's name (`itemName`). The
// caption is its number of lines followed by the lines (the 4.0 layout: one line, no count).
inline constexpr TPanelProperty ProjectStateFields[] = {
    TPanelProperty::Width,         TPanelProperty::Height,        TPanelProperty::Left,
    TPanelProperty::Top,           TPanelProperty::bkColor,       TPanelProperty::fadeColor,
    TPanelProperty::borderColor,   TPanelProperty::borderWidth,   TPanelProperty::borderStyle,
    TPanelProperty::borderShading, TPanelProperty::raised,        TPanelProperty::fade,
    TPanelProperty::fontShadow,    TPanelProperty::fontName,      TPanelProperty::fontSize,
    TPanelProperty::fontStyle,     TPanelProperty::fontColor,     TPanelProperty::fontShadowColor,
    TPanelProperty::fontAlignment, TPanelProperty::hintText,      TPanelProperty::hintFont,
    TPanelProperty::hintSize,      TPanelProperty::hintStyle,     TPanelProperty::hintBkClr,
    TPanelProperty::hintBdrClr,    TPanelProperty::hintTextClr,   TPanelProperty::status,
    TPanelProperty::itemLink,      TPanelProperty::imageName,     TPanelProperty::imagePath,
    TPanelProperty::imageStyle,    TPanelProperty::imageX,        TPanelProperty::imageY,
    TPanelProperty::soundName,     TPanelProperty::soundPath,     TPanelProperty::link,
    TPanelProperty::frame,         TPanelProperty::Caption,       TPanelProperty::highlightColor,
    TPanelProperty::showHighlight, TPanelProperty::transparentBk,
};

// Empty lines after the applet's values (the first may hold the marker) and after each state.
inline constexpr int ProjectAppletPadding = 10;
inline constexpr int ProjectStatePadding = 6;
