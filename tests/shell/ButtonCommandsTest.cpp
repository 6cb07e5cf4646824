/*
 * Drives the designer's button commands through the main window, starting from the fixture's four
 * buttons in slots 0..3, and checks that each command reaches every place that shows the buttons.
 * Those places are the form's button order and selection list, each button's panels per state, the
 * button list tab's QListWidget and the preview window. Prompts are scripted: an answer is queued
 * before a command that asks, and every message shown is recorded in prompts.messages for the
 * checks. The helpers read the list row by row, so their results are in list order, which follows
 * the button order.
 */
#include "shell/ButtonCommands.h"
#include "editor/ButtonView.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesWindow.h"
#include "editor/SpinEdit.h"
#include "platform/ScriptedPrompts.h"
#include "shell/Application.h"
#include "shell/ButtonListTab.h"
#include "shell/ButtonPopupMenu.h"
#include "shell/DocumentHost.h"
#include "shell/MainWindow.h"
#include "tests/shell/DesignerFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The form's panels are reached as panel(state, slot), while the preview's views are reached as
// view(slot, state); the deletion test below relies on that order.
class ButtonCommandsTest : public DesignerFixture {
protected:
    TButtonCommands& commands() { return main().commands(); }
    // The list is looked up by its object name on every call, so the helpers always read the
    // widget the buttons tab holds now.
    QListWidget* list() { return control<QListWidget>(main().buttonsTab(), "buttonList"); }
    // Gives the entries' texts in row order, so a comparison with it also checks the order of the
    // rows.
    QStringList listTexts()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Gives the indexes of the selected rows, in row order and not in the order they were
    // selected.
    QList<int> selectedRows()
    {
        QList<int> rows;
        for (int i = 0; i < list()->count(); ++i)
            if (list()->item(i)->isSelected())
                rows << i;
        return rows;
    }
};

TEST_F(ButtonCommandsTest, ListAndPreviewMirrorTheirSelection)
{
    // Selecting in the document marks row 2 of the list and puts "2" in the form's selection list.
    document().select(2);
    EXPECT_EQ(selectedRows(), QList<int>({2}));
    EXPECT_EQ(form().selectionList, QStringList({"2"}));

    // Selecting a row in the list flows back to the form: "0" is appended after "2", so the
    // selection list keeps the order of selection, and slot 0 is marked selected in state 3 as
    // well.
    list()->item(0)->setSelected(true);
    EXPECT_EQ(form().selectionList, QStringList({"2", "0"}));
    EXPECT_TRUE(form().panel(3, 0)->selected());
    // With slot 2 dropped, slot 0 is the only selection left, so the properties window shows slot
    // 0's Y of 5.
    list()->item(2)->setSelected(false);
    EXPECT_EQ(form().selectionList, QStringList({"0"}));
    EXPECT_EQ(control<TSpinEdit>(main().host().properties(), "itemY")->value(), 5);

    document().clearSelection();
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(ButtonCommandsTest, DeleteWithNothingSelectedOnlyExplains)
{
    // The Delete key reaches the preview with an empty selection, so the only effect is the
    // explanation; no question is asked and all four buttons remain.
    QTest::keyClick(&preview(), Qt::Key_Delete);
    EXPECT_EQ(prompts.messages, QStringList({QString::fromLatin1(NothingToDeleteMessage)}));
    EXPECT_EQ(form().buttonCount(), 4);
}

TEST_F(ButtonCommandsTest, DeleteAsksOnceAndRemovesEverySelectedButton)
{
    // Slots are selected out of order (3, 0, 1), so the deletion cannot depend on the selection
    // being sorted.
    for (int slot : {3, 0, 1})
        document().select(slot);
    // The modified flag is cleared first, so the check at the end shows that the deletion itself
    // set it.
    document().setModified(false);

    // A No answer cancels the whole deletion, so the count stays at 4.
    prompts.answers.enqueue(TPrompts::Answer::No);
    commands().deleteButtonButtonClick();
    EXPECT_EQ(form().buttonCount(), 4);

    prompts.answers.enqueue(TPrompts::Answer::Yes);
    commands().deleteButtonButtonClick();
    // One DeleteQuestion per click, two in all, although three buttons go on the second click.
    EXPECT_EQ(prompts.messages,
              QStringList({QString::fromLatin1(DeleteQuestion), QString::fromLatin1(DeleteQuestion)}));
    // Only slot 2 is left; its entry text is "Button 3" because each start-up name is "Button "
    // followed by the slot plus one.
    EXPECT_EQ(form().buttonOrder, QStringList({"2"}));
    EXPECT_TRUE(form().selectionList.isEmpty());
    EXPECT_EQ(listTexts(), QStringList({"Button 3"}));
    // The deleted slot 0 has no view left in the preview, while the kept slot 2 still has one.
    EXPECT_EQ(preview().view(0, 1), nullptr);
    EXPECT_NE(preview().view(2, 1), nullptr);
    EXPECT_TRUE(form().modified()) << "deleting buttons is an edit";
}

TEST_F(ButtonCommandsTest, NewButtonAfterADeleteReusesTheSlot)
{
    document().select(1);
    prompts.answers.enqueue(TPrompts::Answer::Yes);
    commands().deleteButtonButtonClick();
    commands().newButtonButtonClick();
    // The freed slot 1 is reused, but the new button goes to the end of the button order: {"0",
    // "2", "3", "1"}.
    EXPECT_EQ(form().buttonOrder, QStringList({"0", "2", "3", "1"}));
    // The name comes from the slot and not from the position: slot 1 gives "Button 2".
    EXPECT_EQ(form().panel(1, 1)->itemName(), QStringLiteral("Button 2"));
    EXPECT_EQ(listTexts(), QStringList({"Button 1", "Button 3", "Button 4", "Button 2"}));
    EXPECT_NE(preview().view(1, 1), nullptr);
}

TEST_F(ButtonCommandsTest, DuplicateCopiesTheLastSelectedButtonButNotItsPlaceOrName)
{
    // With nothing selected, Duplicate only shows its message and adds no button.
    commands().bDuplicateItemClick();
    EXPECT_EQ(prompts.messages, QStringList({QString::fromLatin1(NothingToDuplicateMessage)}));
    EXPECT_EQ(form().buttonCount(), 4);

    // setUp changes slot 2 in each of its three states without making an edit. Each state gets a
    // different colour and width, so the copy is checked state by state.
    for (int s = 1; s <= 3; ++s) {
        TTazuPanel* source = &setUp(2, s);
        source->SetCaption(QStringLiteral("Home"));
        source->SetbkColor(0x102030 + s);
        source->Setlink(QStringLiteral("index.html"));
        source->SetWidth(60 + s);
    }
    // Slot 0 is selected first and slot 2 last, so the copy is made from slot 2.
    document().select(0);
    document().select(2);
    commands().bDuplicateItemClick();

    // The copy takes the first free slot, 4, at the end of the button order.
    ASSERT_EQ(form().buttonOrder.last(), QStringLiteral("4"));
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel* copy = form().panel(s, 4);
        EXPECT_EQ(copy->Caption(), QStringLiteral("Home")) << "state " << s;
        EXPECT_EQ(copy->bkColor(), TColor(0x102030 + s));
        EXPECT_EQ(copy->link(), QStringLiteral("index.html"));
        EXPECT_EQ(copy->Width(), 60 + s);
        // The lowest start-up button ends at 125 (top 95, height 30), so the copy is put there in
        // every state, whatever the source's top was.
        EXPECT_EQ(copy->Top(), 125) << "placed below the lowest button";
        EXPECT_FALSE(copy->selected());
    }
    // The name follows the new slot ("Button 5"), not the source's name.
    EXPECT_EQ(form().panel(1, 4)->itemName(), QStringLiteral("Button 5"));
    EXPECT_EQ(listTexts().last(), QStringLiteral("Button 5"));
    // The selection is left as it was, and the copy is not added to it.
    EXPECT_EQ(form().selectionList, QStringList({"0", "2"}));
}

TEST_F(ButtonCommandsTest, RenameGivesEverySelectedButtonTheNewName)
{
    // Without a selection, Rename opens no editor and changes no name.
    commands().renameButtonClick();
    EXPECT_EQ(form().panel(1, 0)->itemName(), QStringLiteral("Button 1"));

    // The window is shown so that the list can open its in-place editor.
    main().show();
    for (int slot : {1, 3, 0})
        document().select(slot);
    // Another tab is made current first, to check that the command brings the buttons tab forward.
    main().tabs().setCurrentIndex(0);
    // The flag is cleared first, so the later modified check shows that the rename itself set it.
    document().setModified(false);
    commands().renameButtonClick();
    EXPECT_EQ(main().tabs().currentWidget(), &main().buttonsTab());
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The selection order was 1, 3, 0, but the editor opens on row 0 ("Button 1"): the first
    // selected row in list order.
    EXPECT_EQ(editor->text(), QStringLiteral("Button 1")) << "the first selected entry is edited";
    // Select all, so the typed text replaces the old name instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Menu"));
    // Delete while editing edits the text and deletes no button.
    QTest::keyClick(editor, Qt::Key_Delete);
    // Return ends the edit; the name it commits goes to all three selected buttons, not only to
    // the edited row.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the list commits the edit queued

    for (int slot : {0, 1, 3})
        EXPECT_EQ(form().panel(1, slot)->itemName(), QStringLiteral("Menu")) << "slot " << slot;
    EXPECT_EQ(form().panel(1, 2)->itemName(), QStringLiteral("Button 3"));
    // Every renamed button's entry shows its new name.
    EXPECT_EQ(listTexts(), QStringList({"Menu", "Menu", "Button 3", "Menu"}));
    EXPECT_EQ(form().buttonCount(), 4);
    EXPECT_TRUE(form().modified()) << "renaming is an edit";
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// F2 in the list does what "Rename Button" does without switching tabs: the editor opens on the
// first selected entry (not on the list's current one), and nothing opens without a selection.
TEST_F(ButtonCommandsTest, F2RenamesTheFirstSelectedEntryLikeTheMenu)
{
    main().show();
    main().tabs().setCurrentWidget(&main().buttonsTab());
    list()->setFocus();
    // Row 3 is made current without being selected (NoUpdate), so the current row and the
    // selection differ.
    list()->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    // With no selection, F2 opens no editor even though a row is current.
    QTest::keyClick(list(), Qt::Key_F2);
    EXPECT_EQ(list()->viewport()->findChild<QLineEdit*>(), nullptr) << "nothing selected, nothing edited";

    // The selection is slots 2 then 1, but the editor opens on row 1 ("Button 2"), the first
    // selected row in list order, and not on the current row 3.
    document().setSelection({"2", "1"});
    list()->setCurrentRow(3, QItemSelectionModel::NoUpdate);
    QTest::keyClick(list(), Qt::Key_F2);
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Button 2")) << "the first selected entry in the list";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Shop"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Both selected slots take "Shop"; slot 3, the current row but not selected, keeps its name.
    EXPECT_EQ(form().panel(1, 1)->itemName(), QStringLiteral("Shop"));
    EXPECT_EQ(form().panel(1, 2)->itemName(), QStringLiteral("Shop"));
    EXPECT_EQ(form().panel(1, 3)->itemName(), QStringLiteral("Button 4"));
    EXPECT_EQ(listTexts(), QStringList({"Button 1", "Shop", "Shop", "Button 4"}));
}

TEST_F(ButtonCommandsTest, PopupShowsOnlyNewButtonWithoutSelection)
{
    TButtonPopupMenu& menu = main().popupMenu();
    // Lists the visible actions in menu order, with each separator as "-", so the expected list
    // also checks where the separators are.
    auto visibleTexts = [&] {
        QStringList texts;
        for (QAction* a : menu.actions())
            if (a->isVisible())
                texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    // Visibility is worked out from the form when updateVisibility is called, so the menu is
    // updated again after each change of selection.
    menu.updateVisibility(form());
    EXPECT_EQ(visibleTexts(), QStringList({"&New Button"}));

    document().select(1);
    menu.updateVisibility(form());
    // With a selection, every command is visible. The labels are compared exactly, including their
    // mnemonics and trailing spaces.
    EXPECT_EQ(visibleTexts(), QStringList({"&Button Properties", "-", "&New Button", "&Delete Button ",
                                           "D&uplicate Button ", "-", "&Rename Button", "-", "Move &Up",
                                           "Move D&own", "Move to &Top", "Move to Botto&m", "-", "&Align"}));
}

TEST_F(ButtonCommandsTest, AlignFromThePopupMovesEveryStateAndTheWindowsFollow)
{
    // Only state 1 of slots 1 and 2 gets a new Left (40 and 12). States 2 and 3 keep their earlier
    // Left, so the loop below shows that the alignment reaches every state.
    document().setButton(1, 1, TPanelProperty::Left, TPropertyValue::of(40));
    document().setButton(2, 1, TPanelProperty::Left, TPropertyValue::of(12));
    document().select(1);
    document().select(2);
    // The properties window is asked for before the command, so the itemX check at the end reads a
    // window that already existed while the alignment ran.
    main().host().properties();
    // The flag is cleared first, so the modified check shows that the alignment set it.
    document().setModified(false);
    main().popupMenu().alignLeft->trigger();
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(form().panel(s, 1)->Left(), 12) << "state " << s;
    // Slot 0 is not selected and keeps its Left of 5.
    EXPECT_EQ(form().panel(1, 0)->Left(), 5);
    EXPECT_EQ(preview().view(1, 1)->x(), 12);
    EXPECT_TRUE(form().modified());
    EXPECT_EQ(control<TSpinEdit>(main().host().properties(), "itemX")->value(), 12);
}

} // namespace
