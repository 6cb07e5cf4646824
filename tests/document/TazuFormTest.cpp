/*
 * Checks the form model without a document around it: the two starting designs, how CreateMenuItem
 * places, numbers and colours new buttons in their three states, how the slot of a taken button is
 * reused, and which setters mark cached pictures stale. Each test builds its own form from
 * NewAppletDocument or StartupDocument, so no state passes from one test to the next. Two kinds of
 * flag are kept apart throughout. modified() on the form means unsaved changes. modif() on the
 * form, and modified() on a panel, mean a picture must be drawn again. The setter tables check
 * which of these each setter raises.
 */
#include "document/TazuForm.h"
#include "document/NewApplet.h"
#include "platform/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(NewApplet, FreshDocumentHasNoButtonsAndIsUnmodified)
{
    // A blank design has no buttons, a 130 x 110 area, no file name and neither flag set.
    auto form = NewAppletDocument();
    EXPECT_EQ(form->buttonCount(), 0);
    EXPECT_TRUE(form->buttonOrder.isEmpty());
    EXPECT_EQ(form->ClientWidth(), 130);
    EXPECT_EQ(form->ClientHeight(), 110);
    EXPECT_FALSE(form->modified());
    EXPECT_FALSE(form->modif());
    EXPECT_TRUE(form->fileName.isEmpty());
    // editStates holds one flag for each of the states 1, 2 and 3, and only the first is on.
    EXPECT_EQ(form->editStates, (std::array<bool, 3>{true, false, false}));
}

TEST(NewApplet, StartupDocumentHasFourButtonsOnA105By130Area)
{
    // The start-up design has four buttons whose slot names run "0" to "3", on a 105 x 130 area.
    auto form = StartupDocument();
    EXPECT_EQ(form->buttonOrder, (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(form->ClientWidth(), 105);
    EXPECT_EQ(form->ClientHeight(), 130);
    // Unlike the blank design, the start-up design begins marked as having unsaved changes.
    EXPECT_TRUE(form->modified());
}

TEST(CreateMenuItem, PlacesButtonsInsideTheBorderFlushBelowTheLowest)
{
    auto form = NewAppletDocument();
    // With a border width of 4, the first button lands at (5, 5) and the second directly below it
    // at (5, 35), since each button is 30 high.
    form->SetborderWidth(4);
    form->CreateMenuItem();
    form->CreateMenuItem();
    const TTazuPanel* first = form->panel(1, 0);
    const TTazuPanel* second = form->panel(1, 1);
    EXPECT_EQ(QRect(first->Left(), first->Top(), first->Width(), first->Height()), QRect(5, 5, 95, 30));
    EXPECT_EQ(QRect(second->Left(), second->Top(), second->Width(), second->Height()), QRect(5, 35, 95, 30));

    // A button moved further down decides where the next one goes, whatever its slot.
    form->panel(1, 0)->SetTop(100);
    // Slot 0 now has top 100 and height 30, so the lowest bottom is 130. The new button in slot 2
    // goes there in every state, as the check on state 3 shows.
    form->CreateMenuItem();
    EXPECT_EQ(form->panel(1, 2)->Top(), 130);
    EXPECT_EQ(form->panel(3, 2)->Top(), 130);
}

TEST(CreateMenuItem, GivesEveryStateItsOwnObjectAndColours)
{
    auto form = NewAppletDocument();
    // The first button of an empty form takes slot 0, and its caption counts from 1.
    const int slot = form->CreateMenuItem();
    ASSERT_EQ(slot, 0);
    // The expected highlight and text colours for states 1, 2 and 3, looked up with index s - 1.
    const TColor highlight[3] = {0x00FFFF, 0x0000FF, 0x008000};
    const TColor text[3] = {0xFFFFFF, 0x00FFFF, 0xFFFFFF};
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const TTazuPanel* p = form->panel(s, slot);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state(), s);
        EXPECT_EQ(p->Tag(), slot);
        EXPECT_EQ(p->Caption(), "Button 1");
        EXPECT_EQ(p->highlightColor(), highlight[s - 1]);
        EXPECT_EQ(p->fontColor(), text[s - 1]);
        // Only state 1 is visible, because the blank form shows state 1 alone.
        EXPECT_EQ(p->Visible(), s == 1);
        EXPECT_FALSE(p->selected());
    }
    EXPECT_EQ(form->panel(1, slot)->itemName(), "Button 1");
    // Creating a button selects nothing, but it does count as an unsaved change.
    EXPECT_TRUE(form->selectionList.isEmpty());
    EXPECT_TRUE(form->modified());
}

TEST(CreateMenuItem, ShowsTheLowestEditState)
{
    auto form = NewAppletDocument();
    // With states 2 and 3 both shown, the new button is visible only in state 2, the lowest
    // numbered state that is shown.
    form->setEditStates({false, true, true});
    const int slot = form->CreateMenuItem();
    EXPECT_FALSE(form->panel(1, slot)->Visible());
    EXPECT_TRUE(form->panel(2, slot)->Visible());
    EXPECT_FALSE(form->panel(3, slot)->Visible());
}

TEST(CreateMenuItem, TheLimitIsNinetyNineButtons)
{
    TScriptedPrompts prompts;
    auto form = NewAppletDocument();
    // Slots 0 to 97 are handed out in order, one per call.
    for (int i = 0; i < 98; ++i)
        ASSERT_EQ(form->CreateMenuItem(), i);
    // The 99th button, in slot 98, is still accepted without any message.
    EXPECT_EQ(form->CreateMenuItem(), 98);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(form->buttonCount(), 99);

    // The flag is cleared so the refused call below can show that it leaves the flag clear.
    form->Setmodified(false);
    const QStringList order = form->buttonOrder;
    // A hundredth call returns -1 and changes nothing: not the order, the count, slot 99 or the
    // flag.
    EXPECT_EQ(form->CreateMenuItem(), -1);
    EXPECT_TRUE(prompts.messages.isEmpty()) << "the command that asked shows the limit";
    EXPECT_EQ(form->buttonOrder, order);
    EXPECT_EQ(form->buttonCount(), 99);
    EXPECT_FALSE(form->slotUsed(99));
    EXPECT_FALSE(form->modified());
}

// Selection, lists and links are the document's to keep consistent (TDocument::deleteButton).
TEST(TakeButton, FreedSlotIsReusedAndAppendedBelowTheLowest)
{
    auto form = NewAppletDocument();
    for (int i = 0; i < 3; ++i)
        form->CreateMenuItem();

    // takeButton hands back the three state objects of slot 0, and the form no longer holds any of
    // them.
    const TTazuForm::ButtonStates taken = form->takeButton(0);
    for (const auto& state : taken)
        EXPECT_NE(state, nullptr);
    EXPECT_EQ(form->buttonOrder, (QStringList{"1", "2"}));
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(form->panel(s, 0), nullptr);
    EXPECT_EQ(form->buttonCount(), 2);

    // The freed slot 0 is reused first, and its caption again reads "Button 1".
    EXPECT_EQ(form->CreateMenuItem(), 0);
    EXPECT_EQ(form->panel(1, 0)->Caption(), "Button 1");
    // The reused slot goes to the end of buttonOrder. It is placed directly below slot 2, the
    // lowest remaining button, 30 pixels under that button's top.
    EXPECT_EQ(form->buttonOrder, (QStringList{"1", "2", "0"}));
    EXPECT_EQ(form->panel(1, 0)->Top(), form->panel(1, 2)->Top() + 30);
}

// One row of the form setter table: the label SCOPED_TRACE prints, a call that changes one
// property, and whether that call sets the form's stale flag.
struct FormSetterCase {
    const char* name;
    std::function<void(TTazuForm&)> set;
    bool marksStale;
};

// Setters store and mark the cached background; unsaved changes are the document's change path's
// to mark (they are tested with TDocument).
TEST(TTazuForm, SettersMarkExactlyWhatBecameStaleAndNeverTheUnsavedFlag)
{
    // Colours, border, fade and image settings change what the background shows, so they mark it
    // stale. The loading message, the alternate HTML, the menu count and the grid settings do not.
    const FormSetterCase cases[] = {
        {"bkColor", [](TTazuForm& f) { f.SetbkColor(1); }, true},
        {"borderColor", [](TTazuForm& f) { f.SetborderColor(1); }, true},
        {"fadeColor", [](TTazuForm& f) { f.SetfadeColor(1); }, true},
        {"borderWidth", [](TTazuForm& f) { f.SetborderWidth(1); }, true},
        {"bdrStyle", [](TTazuForm& f) { f.SetbdrStyle(2); }, true},
        {"raised", [](TTazuForm& f) { f.Setraised(false); }, true},
        {"borderShading", [](TTazuForm& f) { f.SetborderShading(5); }, true},
        {"fade", [](TTazuForm& f) { f.Setfade(true); }, true},
        {"imageName", [](TTazuForm& f) { f.SetimageName("a.gif"); }, true},
        {"imageStyle", [](TTazuForm& f) { f.SetimageStyle(4); }, true},
        {"imageX", [](TTazuForm& f) { f.SetimageX(3); }, true},
        {"imageY", [](TTazuForm& f) { f.SetimageY(3); }, true},
        {"imagePath", [](TTazuForm& f) { f.SetimagePath("/x/a.gif"); }, true},
        {"altHTML", [](TTazuForm& f) { f.SetaltHTML("x"); }, false},
        {"loadText", [](TTazuForm& f) { f.SetloadText("x"); }, false},
        {"loadBkColor", [](TTazuForm& f) { f.SetloadBkColor(1); }, false},
        {"loadFontColor", [](TTazuForm& f) { f.SetloadFontColor(1); }, false},
        {"numMenus", [](TTazuForm& f) { f.SetnumMenus(1); }, false},
        {"grid", [](TTazuForm& f) { f.Setgrid(true); }, false},
        {"gridX", [](TTazuForm& f) { f.SetgridX(3); }, false},
        {"gridY", [](TTazuForm& f) { f.SetgridY(3); }, false},
    };
    for (const FormSetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh form, so a flag raised by one setter cannot carry over into the
        // next check.
        auto form = NewAppletDocument();
        ASSERT_FALSE(form->modified());
        ASSERT_FALSE(form->modif());
        c.set(*form);
        // No setter marks unsaved changes, whatever property it touches.
        EXPECT_FALSE(form->modified());
        EXPECT_EQ(form->modif(), c.marksStale);
    }
}

// One row of the panel setter table, in the same shape as FormSetterCase, with the flag read from
// the panel.
struct PanelSetterCase {
    const char* name;
    std::function<void(TTazuPanel&)> set;
    bool marksStale;
};

TEST(TTazuPanel, SettersMarkThePictureStaleButNeverTheDocument)
{
    // Font, colour, border, image placement, sound name, highlight and caption setters mark the
    // panel stale. Link, hint, sound path, selection, state and item name setters do not. The one
    // exception among hint setters is the hint text colour, which does. An image name alone does
    // not mark the panel, while an image path does. Moving an opaque panel with SetBounds leaves
    // it clean.
    const PanelSetterCase cases[] = {
        {"bkColor", [](TTazuPanel& p) { p.SetbkColor(1); }, true},
        {"borderColor", [](TTazuPanel& p) { p.SetborderColor(1); }, true},
        {"fadeColor", [](TTazuPanel& p) { p.SetfadeColor(1); }, true},
        {"borderWidth", [](TTazuPanel& p) { p.SetborderWidth(1); }, true},
        {"borderStyle", [](TTazuPanel& p) { p.SetborderStyle(1); }, true},
        {"raised", [](TTazuPanel& p) { p.Setraised(true); }, true},
        {"borderShading", [](TTazuPanel& p) { p.SetborderShading(1); }, true},
        {"fade", [](TTazuPanel& p) { p.Setfade(false); }, true},
        {"imageStyle", [](TTazuPanel& p) { p.SetimageStyle(1); }, true},
        {"imageX", [](TTazuPanel& p) { p.SetimageX(1); }, true},
        {"imageY", [](TTazuPanel& p) { p.SetimageY(1); }, true},
        {"fontName", [](TTazuPanel& p) { p.SetfontName(1); }, true},
        {"fontAlignment", [](TTazuPanel& p) { p.SetfontAlignment(1); }, true},
        {"fontColor", [](TTazuPanel& p) { p.SetfontColor(1); }, true},
        {"fontShadow", [](TTazuPanel& p) { p.SetfontShadow(true); }, true},
        {"fontShadowColor", [](TTazuPanel& p) { p.SetfontShadowColor(1); }, true},
        {"fontSize", [](TTazuPanel& p) { p.SetfontSize(8); }, true},
        {"fontStyle", [](TTazuPanel& p) { p.SetfontStyle(1); }, true},
        {"hintTextClr", [](TTazuPanel& p) { p.SethintTextClr(1); }, true},
        {"soundName", [](TTazuPanel& p) { p.SetsoundName("a.au"); }, true},
        {"imagePath", [](TTazuPanel& p) { p.SetimagePath("/a.gif"); }, true},
        {"highlightColor", [](TTazuPanel& p) { p.SethighlightColor(1); }, true},
        {"showHighlight", [](TTazuPanel& p) { p.SetshowHighlight(true); }, true},
        {"transparentBk", [](TTazuPanel& p) { p.SettransparentBk(true); }, true},
        {"imageName", [](TTazuPanel& p) { p.SetimageName("a.gif"); }, false},
        {"frame", [](TTazuPanel& p) { p.Setframe("top"); }, false},
        {"hintBdrClr", [](TTazuPanel& p) { p.SethintBdrClr(1); }, false},
        {"hintBkClr", [](TTazuPanel& p) { p.SethintBkClr(1); }, false},
        {"hintFont", [](TTazuPanel& p) { p.SethintFont(1); }, false},
        {"hintSize", [](TTazuPanel& p) { p.SethintSize(8); }, false},
        {"hintStyle", [](TTazuPanel& p) { p.SethintStyle(1); }, false},
        {"hintText", [](TTazuPanel& p) { p.SethintText("x"); }, false},
        {"itemLink", [](TTazuPanel& p) { p.SetitemLink(3); }, false},
        {"link", [](TTazuPanel& p) { p.Setlink("x"); }, false},
        {"status", [](TTazuPanel& p) { p.Setstatus("x"); }, false},
        {"selected", [](TTazuPanel& p) { p.Setselected(true); }, false},
        {"state", [](TTazuPanel& p) { p.Setstate(2); }, false},
        {"soundPath", [](TTazuPanel& p) { p.SetsoundPath("/a.au"); }, false},
        {"itemName", [](TTazuPanel& p) { p.SetitemName("x"); }, false},
        {"Caption", [](TTazuPanel& p) { p.SetCaption("x"); }, true},
        {"move opaque", [](TTazuPanel& p) { p.SetBounds(7, 8, 95, 30); }, false},
    };
    for (const PanelSetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = NewAppletDocument();
        // Both flags are cleared after the button is created, so only the setter under test can
        // raise either one.
        TTazuPanel* p = form->panel(1, form->CreateMenuItem());
        form->Setmodified(false);
        p->Setmodified(false);
        c.set(*p);
        EXPECT_EQ(p->modified(), c.marksStale);
        EXPECT_FALSE(form->modified());
    }
}

TEST(TTazuPanel, MovingATransparentStateMakesItsBackdropStale)
{
    TTazuPanel p;
    p.SettransparentBk(true);
    p.Setmodified(false);
    // Changing only the width and height of a transparent panel leaves it clean.
    p.SetBounds(p.Left(), p.Top(), 120, 40);
    EXPECT_FALSE(p.modified()) << "a resize alone is caught by the cache size";
    // Moving the transparent panel to a new left edge marks it stale, because the backdrop under
    // it is now a different one.
    p.SetLeft(10);
    EXPECT_TRUE(p.modified());
}

TEST(TTazuPanel, Defaults)
{
    TTazuPanel p;
    EXPECT_EQ(p.Width(), 95);
    EXPECT_EQ(p.Height(), 30);
    EXPECT_EQ(p.borderColor(), 0x800000u);
    EXPECT_EQ(p.borderStyle(), 3);
    EXPECT_FALSE(p.raised());
    EXPECT_EQ(p.borderShading(), 24);
    EXPECT_TRUE(p.fade());
    EXPECT_EQ(p.imageStyle(), 2);
    EXPECT_EQ(p.fontSize(), 14);
    EXPECT_EQ(p.soundName(), " ");
    EXPECT_EQ(p.itemLink(), -1);
    EXPECT_EQ(p.hintBkClr(), 0x80FFFFu);
    // A new panel starts marked stale, so its first picture has to be built.
    EXPECT_TRUE(p.modified());
}

} // namespace
