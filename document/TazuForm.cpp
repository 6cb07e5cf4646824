#include "document/TazuForm.h"

#include "platform/AppGlobals.h"
#include "platform/Prompts.h"

#include <algorithm>

TTazuForm::TTazuForm()
{
    SetDefaults();
}

TTazuForm::~TTazuForm() = default;

void TTazuForm::SetDefaults()
{
    SetbkColor(0x000000);
    SetborderColor(0xC0C0C0);
    SetfadeColor(0x400000);
    SetborderWidth(4);
    SetbdrStyle(1);
    Setraised(true);
    SetborderShading(28);
    Setfade(false);
    SetimageName(QString());
    SetimageStyle(1);
    SetimageX(0);
    SetimageY(0);
    SetimagePath(QString());
    SetaltHTML(QString());
    SetloadText(QStringLiteral("Loading..."));
    SetloadBkColor(0x000000);
    SetloadFontColor(0xFFFFFF);
    SetnumMenus(0);
    Setgrid(false);
    SetgridY(10);
    SetgridX(10);
    fileName.clear();
    selectionList.clear();
    menuList.clear();
    for (auto& group : menuGroups)
        group.clear();
    editStates = {true, false, false};
    SetClientSize(300, 200);
    Setmodified(true);
    Setmodif(false);
}

void TTazuForm::SetClientSize(int width, int height)
{
    m_clientWidth = std::max(0, width);
    m_clientHeight = std::max(0, height);
}

TTazuPanel* TTazuForm::panel(int state, int slot) const
{
    if (state < 1 || state > 3 || slot < 0 || slot >= SlotCount)
        return nullptr;
    return m_states[state - 1][slot].get();
}

int TTazuForm::shownState() const
{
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

int TTazuForm::CreateMenuItem(bool enforceLimit)
{
    if (buttonCount() >= MaxButtons && enforceLimit) {
        prompts().message(QString::fromLatin1(MaxButtonsMessage));
        return -1;
    }
    int slot = 0;
    while (slot < SlotCount && slotUsed(slot))
        ++slot;
    if (slot == SlotCount)
        return -1;

    const int left = borderWidth() + 1;
    int top = borderWidth() + 1;
    // Every used slot is in the button order, so the slot table gives the same buttons without
    // parsing the order's strings.
    for (const auto& p : m_states[0])
        if (p)
            top = std::max(top, p->Top() + p->Height());

    static constexpr TColor highlight[3] = {0x00FFFF, 0x0000FF, 0x008000};
    const int shown = shownState();
    const QString caption = slotTexts().captions[slot];
    for (int s = 1; s <= 3; ++s) {
        auto p = std::make_unique<TTazuPanel>(this);
        p->SetTag(slot);
        p->Setstate(quint8(s));
        p->SetCaption(caption);
        p->SetBounds(left, top, p->Width(), p->Height());
        p->SethighlightColor(highlight[s - 1]);
        p->SetVisible(s == shown);
        m_states[s - 1][slot] = std::move(p);
    }
    buttonOrder << slotTexts().numbers[slot];
    panel(2, slot)->SetfontColor(0x00FFFF);

    TTazuPanel* first = panel(1, slot);
    first->SetitemName(first->Caption());
    if (onItemCreated) {
        UpdatingControlsGuard guard;
        onItemCreated(slot);
    }
    Setmodified(true);
    return slot;
}

void TTazuForm::DeleteItem(int slot)
{
    if (!slotUsed(slot))
        return;
    for (auto& table : m_states)
        table[slot].reset();
    const QString name = QString::number(slot);
    buttonOrder.removeAll(name);
    selectionList.removeAll(name);
    menuList.removeAll(name);
    for (auto& group : menuGroups)
        group.removeAll(name);
    for (int other = 0; other < SlotCount; ++other)
        if (TTazuPanel* p = panel(1, other); p && p->itemLink() == slot)
            p->SetitemLink(-1);
}
