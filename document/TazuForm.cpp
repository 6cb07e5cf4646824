/*
 * Holds the applet design: its table-driven properties, the client size, and a table of owned
 * state objects with one row per state and one column per slot, alongside `buttonOrder`, which
 * lists the used slots as decimal strings. The generic `value`, `setValue`, `kind` and `name`
 * cover the macro rows, then ClientWidth and ClientHeight appended after them. `CreateMenuItem`
 * fills one free slot in all three states and appends it to the order. `takeButton` and
 * `insertButton` move a slot's three objects out and back, keeping the table and the order in
 * step. `editStates` decides visibility: `shownState` picks the lowest flagged state and
 * `showEditState` applies it to every object.
 */
#include "document/TazuForm.h"

#include <algorithm>

TTazuForm::TTazuForm()
{
    SetDefaults();
}

TTazuForm::~TTazuForm() = default;

void TTazuForm::SetDefaults()
{
    QM_FORM_PROPERTIES(QM_TABLE_DEFAULT)
    Setgrid(false);
    SetgridY(10);
    SetgridX(10);
    fileName.clear();
    selectionList.clear();
    menuList.clear();
    // The group array has a fixed size of MenuGroupCount, so each list is emptied in place.
    for (auto& group : menuGroups)
        group.clear();
    // Only state 1 is flagged, so state 1 is the one shown.
    editStates = {true, false, false};
    SetClientSize(300, 200);
    // A fresh design counts as unsaved, while `modif` is cleared last so the defaults above leave
    // it false.
    Setmodified(true);
    Setmodif(false);
}

TPropertyValue TTazuForm::value(TFormProperty property) const
{
    switch (property) {
        QM_FORM_PROPERTIES(QM_TABLE_GET)
    case Property::ClientWidth:
        return TPropertyValue::of(m_clientWidth);
    case Property::ClientHeight:
        return TPropertyValue::of(m_clientHeight);
    }
    // Reached only for a value outside the enum.
    return {};
}

void TTazuForm::setValue(TFormProperty property, const TPropertyValue& value)
{
    switch (property) {
        QM_FORM_PROPERTIES(QM_TABLE_SET)
    case Property::ClientWidth:
        // The other dimension is kept; a negative number becomes 0 in SetClientSize, so -5 stores
        // 0.
        SetClientSize(int(value.number), m_clientHeight);
        return;
    case Property::ClientHeight:
        SetClientSize(m_clientWidth, int(value.number));
        return;
    }
}

TPropertyKind TTazuForm::kind(TFormProperty property)
{
    // The order must follow the enum: the rows first, then the two client sizes as Integer. The
    // static_assert stops a row from being added to one list but not the other.
    static constexpr TPropertyKind kinds[] = {QM_FORM_PROPERTIES(QM_TABLE_KIND) TPropertyKind::Integer,
                                              TPropertyKind::Integer};
    static_assert(std::size(kinds) == FormPropertyCount);
    return kinds[int(property)];
}

const char* TTazuForm::name(TFormProperty property)
{
    static constexpr const char* names[] = {QM_FORM_PROPERTIES(QM_TABLE_NAME) "ClientWidth", "ClientHeight"};
    static_assert(std::size(names) == FormPropertyCount);
    return names[int(property)];
}

void TTazuForm::SetClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
}

TTazuPanel* TTazuForm::panel(int state, int slot) const
{
    // States are 1-based (1..3) and map to table index state - 1; anything out of range gives
    // nullptr, so slotUsed(-1) is false.
    if (state < 1 || state > 3 || slot < 0 || slot >= SlotCount)
        return nullptr;
    return m_states[state - 1][slot].get();
}

int TTazuForm::positionOf(int slot) const
{
    // Linear search; slotAt parses each decimal string in turn.
    for (int position = 0; position < buttonOrder.size(); ++position)
        if (slotAt(position) == slot)
            return position;
    return -1;
}

int TTazuForm::shownState() const
{
    // {false, true, true} gives 2; when no state is flagged, state 1 is returned.
    for (int s = 0; s < 3; ++s)
        if (editStates[s])
            return s + 1;
    return 1;
}

void TTazuForm::setEditStates(const std::array<bool, 3>& states)
{
    editStates = states;
    showEditState();
}

void TTazuForm::showEditState()
{
    const int shown = shownState();
    // Empty slots are skipped because panel returns nullptr; every other state of a button is
    // hidden.
    for (int slot = 0; slot < SlotCount; ++slot)
        for (int s = 1; s <= 3; ++s)
            if (TTazuPanel* p = panel(s, slot))
                p->SetVisible(s == shown);
}

namespace {

// The slot numbers as the button order holds them and the first captions, made once and shared.
struct SlotTexts {
    SlotTexts()
    {
        for (int slot = 0; slot < TTazuForm::SlotCount; ++slot) {
            numbers[slot] = QString::number(slot);
            captions[slot] = QStringLiteral("Button ") + QString::number(slot + 1);
        }
    }
    QString numbers[TTazuForm::SlotCount];
    QString captions[TTazuForm::SlotCount];
};

const SlotTexts& slotTexts()
{
    static const SlotTexts texts;
    return texts;
}

} // namespace

int TTazuForm::CreateMenuItem()
{
    // Two limits: the count in the button order against MaxButtons (99), then a free slot among
    // SlotCount (100).
    if (buttonCount() >= MaxButtons)
        return -1;
    // This finds the lowest free slot: with slots 0, 1 and 3 used, it picks 2.
    int slot = 0;
    while (slot < SlotCount && slotUsed(slot))
        ++slot;
    if (slot == SlotCount)
        return -1;

    // Place the button one pixel inside the border, below the lowest state-1 object. With
    // borderWidth 4, left is 5; a button at top 5 with height 30 makes top 35.
    const int left = borderWidth() + 1;
    int top = borderWidth() + 1;
    // Every used slot is in the button order, so the slot table gives the same buttons without
    // parsing the order's strings.
    for (const auto& p : m_states[0])
        if (p)
            top = std::max(top, p->Top() + p->Height());

    // One highlight colour per state, indexed by state - 1.
    static constexpr TColor highlight[3] = {0x00FFFF, 0x0000FF, 0x008000};
    const int shown = shownState();
    const QString caption = slotTexts().captions[slot];
    for (int s = 1; s <= 3; ++s) {
        auto p = std::make_unique<TTazuPanel>(this);
        p->SetTag(slot);
        p->Setstate(quint8(s));
        p->SetCaption(caption);
        // Only the position changes; the size stays the object's default from its constructor.
        p->SetBounds(left, top, p->Width(), p->Height());
        p->SethighlightColor(highlight[s - 1]);
        // Only the state that shownState picks is made visible.
        p->SetVisible(s == shown);
        m_states[s - 1][slot] = std::move(p);
    }
    // The slot is appended at the end of the order only after all three tables hold it.
    buttonOrder << slotTexts().numbers[slot];
    // Only the mouse-over state gets a font colour other than its row default.
    panel(ButtonState::OnMouseOver, slot)->SetfontColor(0x00FFFF);

    TTazuPanel* first = panel(ButtonState::OnLoad, slot);
    // The item name starts as the first state's caption, e.g. "Button 3" for slot 2.
    first->SetitemName(first->Caption());
    Setmodified(true);
    return slot;
}

TTazuForm::ButtonStates TTazuForm::takeButton(int slot)
{
    ButtonStates states;
    // An empty slot gives three null pointers and leaves the order untouched.
    if (!slotUsed(slot))
        return states;
    for (int s = 0; s < 3; ++s)
        states[s] = std::move(m_states[s][slot]);
    // QString::number gives the same decimal form the order stores, so this matches the slot's
    // entry.
    buttonOrder.removeAll(QString::number(slot));
    return states;
}

void TTazuForm::insertButton(int slot, int position, ButtonStates states)
{
    // If the input is rejected, the objects are destroyed with the by-value parameter.
    if (slot < 0 || slot >= SlotCount || slotUsed(slot) || !states[0])
        return;
    const int shown = shownState();
    for (int s = 0; s < 3; ++s) {
        states[s]->SetVisible(s + 1 == shown);
        m_states[s][slot] = std::move(states[s]);
    }
    // The position is clamped into 0..size: 10 with three buttons appends at 3, and -1 inserts at
    // 0.
    buttonOrder.insert(std::clamp<qsizetype>(position, 0, buttonOrder.size()), slotTexts().numbers[slot]);
}
