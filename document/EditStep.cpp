/*
 * Turns the records of an undo step into a name for the Edit menu. propertyLabel maps each
 * property to the label a user sees, and several properties share one label (Left and Top are both
 * "Position", the seven hint values are all "Hint"). describeStep counts the structural records,
 * collects the set of properties the value records touched, and picks one name by precedence:
 * deletions first, then new buttons, then order, then value changes. For value changes it tries
 * the narrowest name first (move, resize, rename, one label), then falls back to "Change Buttons",
 * "Change Applet" or "Change Design".
 */
#include "document/EditStep.h"

#include <QSet>
#include <bitset>

QString propertyLabel(TPanelProperty p)
{
    using P = TPanelProperty;
    switch (p) {
    case P::bkColor:
        return QStringLiteral("Background Color");
    case P::borderColor:
        return QStringLiteral("Border Color");
    case P::fadeColor:
        return QStringLiteral("Fade Color");
    case P::borderWidth:
        return QStringLiteral("Border Width");
    case P::borderStyle:
    case P::raised:
        return QStringLiteral("Border Style");
    case P::borderShading:
        return QStringLiteral("Shading");
    case P::fade:
        return QStringLiteral("Gradient Fill");
    case P::imageName:
    case P::imagePath:
        return QStringLiteral("Image");
    case P::imageStyle:
        return QStringLiteral("Image Alignment");
    case P::imageX:
    case P::imageY:
        return QStringLiteral("Image Position");
    case P::fontName:
        return QStringLiteral("Font");
    case P::fontSize:
        return QStringLiteral("Font Size");
    case P::fontStyle:
        return QStringLiteral("Font Style");
    case P::fontColor:
        return QStringLiteral("Font Color");
    case P::fontShadowColor:
        return QStringLiteral("Shadow Color");
    case P::fontShadow:
        return QStringLiteral("Shadow");
    case P::fontAlignment:
        return QStringLiteral("Text Alignment");
    case P::hintText:
    case P::hintFont:
    case P::hintSize:
    case P::hintStyle:
    case P::hintBkClr:
    case P::hintBdrClr:
    case P::hintTextClr:
        return QStringLiteral("Hint");
    case P::link:
        return QStringLiteral("Link");
    case P::frame:
        return QStringLiteral("Target Frame");
    case P::status:
        return QStringLiteral("Status Message");
    case P::soundName:
    case P::soundPath:
        return QStringLiteral("Sound");
    case P::itemLink:
        return QStringLiteral("Button Link");
    case P::itemName:
        return QStringLiteral("Name");
    case P::highlightColor:
        return QStringLiteral("Highlight Color");
    case P::showHighlight:
        return QStringLiteral("Highlight Box");
    case P::transparentBk:
        return QStringLiteral("Transparency");
    case P::Left:
    case P::Top:
        return QStringLiteral("Position");
    case P::Width:
    case P::Height:
        return QStringLiteral("Size");
    case P::Caption:
        return QStringLiteral("Text");
    }
    // Reached only for a value the switch does not list; the property's own name is used as the
    // label.
    return QString::fromLatin1(TTazuPanel::name(p));
}

QString propertyLabel(TFormProperty p)
{
    using P = TFormProperty;
    switch (p) {
    case P::bkColor:
        return QStringLiteral("Applet Background Color");
    case P::borderColor:
        return QStringLiteral("Applet Border Color");
    case P::fadeColor:
        return QStringLiteral("Applet Fade Color");
    case P::borderWidth:
        return QStringLiteral("Applet Border Width");
    case P::bdrStyle:
    case P::raised:
        return QStringLiteral("Applet Border Style");
    case P::borderShading:
        return QStringLiteral("Applet Shading");
    case P::fade:
        return QStringLiteral("Applet Gradient");
    case P::imageName:
    case P::imagePath:
        return QStringLiteral("Applet Image");
    case P::imageStyle:
        return QStringLiteral("Applet Image Alignment");
    case P::imageX:
    case P::imageY:
        return QStringLiteral("Applet Image Position");
    case P::altHTML:
        return QStringLiteral("Alternative HTML");
    case P::loadText:
    case P::loadBkColor:
    case P::loadFontColor:
        return QStringLiteral("Loading Message");
    case P::numMenus:
        return QStringLiteral("Menus");
    case P::ClientWidth:
    case P::ClientHeight:
        return QStringLiteral("Applet Size");
    }
    return QString::fromLatin1(TTazuForm::name(p));
}

// The step's records are reduced to a few counts and two sets of property bits, so the label work
// below depends on the number of distinct properties, not on the number of records.
QString describeStep(const QList<TEditRecord>& records)
{
    int added = 0;
    int removed = 0;
    bool order = false;
    // The properties first, their labels once each: a step may hold hundreds of records.
    std::bitset<PanelPropertyCount> buttonPropertySet;
    std::bitset<FormPropertyCount> appletPropertySet;
    for (const TEditRecord& r : records) {
        switch (r.kind) {
        case TEditRecord::Kind::AddButton:
            ++added;
            break;
        case TEditRecord::Kind::RemoveButton:
            ++removed;
            break;
        case TEditRecord::Kind::Order:
            order = true;
            break;
        case TEditRecord::Kind::ButtonValue:
            buttonPropertySet.set(r.property);
            break;
        case TEditRecord::Kind::AppletValue:
            appletPropertySet.set(r.property);
            break;
        }
    }
    // Sets, because labels repeat: a step that changed imageName and imagePath holds the single
    // label "Image" and so counts as one label below.
    QSet<QString> buttonLabels;
    QSet<QString> appletLabels;
    for (size_t p = 0; p < buttonPropertySet.size(); ++p)
        if (buttonPropertySet.test(p))
            buttonLabels.insert(propertyLabel(TPanelProperty(p)));
    for (size_t p = 0; p < appletPropertySet.size(); ++p)
        if (appletPropertySet.test(p))
            appletLabels.insert(propertyLabel(TFormProperty(p)));
    // Structural records take precedence over value records in the same step. For example, a step
    // that deletes one button and also adds two is named "Delete Button".
    if (removed > 0)
        return removed == 1 ? QStringLiteral("Delete Button") : QStringLiteral("Delete Buttons");
    if (added > 0)
        return added == 1 ? QStringLiteral("New Button") : QStringLiteral("New Buttons");
    if (order)
        return QStringLiteral("Change Button Order");
    if (appletLabels.isEmpty()) {
        // True when every touched button property lies inside `allowed`. The tests below go from
        // narrow to wide, so {Left, Top} gives "Move Buttons", while {Left, Top, Width} fails that
        // test and gives "Resize Buttons". A change of Width alone also counts as a resize.
        const auto only = [&](std::initializer_list<TPanelProperty> allowed) {
            std::bitset<PanelPropertyCount> mask;
            for (TPanelProperty p : allowed)
                mask.set(size_t(p));
            return (buttonPropertySet & ~mask).none();
        };
        using P = TPanelProperty;
        if (only({P::Left, P::Top}))
            return QStringLiteral("Move Buttons");
        if (only({P::Left, P::Top, P::Width, P::Height}))
            return QStringLiteral("Resize Buttons");
        if (only({P::itemName}))
            return QStringLiteral("Rename Buttons");
        // One shared label names the change. For example, imageName plus imagePath gives "Change
        // Image", but bkColor plus fontColor (two labels) gives "Change Buttons".
        if (buttonLabels.size() == 1)
            return QStringLiteral("Change ") + *buttonLabels.begin();
        return QStringLiteral("Change Buttons");
    }
    if (buttonLabels.isEmpty()) {
        if (appletLabels.size() == 1)
            return QStringLiteral("Change ") + *appletLabels.begin();
        return QStringLiteral("Change Applet");
    }
    // Reached only when the step touched both applet values and button values.
    return QStringLiteral("Change Design");
}
