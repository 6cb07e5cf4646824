/*
 * Implements one button state: its defaults come from the property table, and generic get and set
 * go through that table plus the bounds and the caption. `copyFrom` copies between state objects
 * by walking that generic path in enum order. Every bounds change passes through `SetBounds`,
 * which marks the cached picture stale on a move only when the background is transparent.
 */
#include "document/TazuPanel.h"

#include <algorithm>

TTazuPanel::TTazuPanel(TTazuForm* owner) : m_owner(owner)
{
    SetDefaults();
}

void TTazuPanel::SetDefaults()
{
    // This keeps the current position and restores the 95×30 size; since left and top do not
    // change, it does not mark the picture stale.
    SetBounds(m_left, m_top, DefaultWidth, DefaultHeight);
    QM_PANEL_PROPERTIES(QM_TABLE_DEFAULT)
    Setselected(false);
    // A new or reset state needs its picture drawn again.
    Setmodified(true);
}

TPropertyValue TTazuPanel::value(TPanelProperty property) const
{
    switch (property) {
        QM_PANEL_PROPERTIES(QM_TABLE_GET)
    case Property::Left:
        return TPropertyValue::of(m_left);
    case Property::Top:
        return TPropertyValue::of(m_top);
    case Property::Width:
        return TPropertyValue::of(m_width);
    case Property::Height:
        return TPropertyValue::of(m_height);
    case Property::Caption:
        return TPropertyValue::of(m_caption);
    }
    // Reached only for a value outside the enum.
    return {};
}

void TTazuPanel::setValue(TPanelProperty property, const TPropertyValue& value)
{
    switch (property) {
        QM_PANEL_PROPERTIES(QM_TABLE_SET)
    case Property::Left:
        // Each bounds property goes through SetBounds, so the transparent-move rule holds for
        // generic edits too.
        SetLeft(int(value.number));
        return;
    case Property::Top:
        SetTop(int(value.number));
        return;
    case Property::Width:
        SetWidth(int(value.number));
        return;
    case Property::Height:
        SetHeight(int(value.number));
        return;
    case Property::Caption:
        SetCaption(value.text);
        return;
    }
}

TPropertyKind TTazuPanel::kind(TPanelProperty property)
{
    // The order must follow the enum: the rows, then Left, Top, Width and Height as Integer, then
    // Caption as Text.
    static constexpr TPropertyKind kinds[] = {QM_PANEL_PROPERTIES(QM_TABLE_KIND) TPropertyKind::Integer,
                                              TPropertyKind::Integer, TPropertyKind::Integer,
                                              TPropertyKind::Integer, TPropertyKind::Text};
    static_assert(std::size(kinds) == PanelPropertyCount);
    return kinds[int(property)];
}

const char* TTazuPanel::name(TPanelProperty property)
{
    static constexpr const char* names[] = {QM_PANEL_PROPERTIES(QM_TABLE_NAME) "Left", "Top", "Width",
                                            "Height", "Caption"};
    static_assert(std::size(names) == PanelPropertyCount);
    return names[int(property)];
}

void TTazuPanel::copyFrom(const TTazuPanel& from, std::initializer_list<TPanelProperty> keep)
{
    // Properties are visited in enum order, so transparentBk is set before Left and Top, and a
    // move during the copy is judged by the copied transparency. For example, copyFrom(other,
    // {Caption}) copies everything but the caption.
    for (int i = 0; i < PanelPropertyCount; ++i) {
        const auto property = TPanelProperty(i);
        if (std::find(keep.begin(), keep.end(), property) == keep.end())
            setValue(property, from.value(property));
    }
}

void TTazuPanel::SetBounds(int left, int top, int width, int height)
{
    // Only left and top count as a move, so a change of width alone, such as 95 to 120, does not
    // mark the picture stale.
    const bool moved = left != m_left || top != m_top;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (moved && m_transparentBk)
        m_modified = true;
}
