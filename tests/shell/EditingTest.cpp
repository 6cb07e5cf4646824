/*
 * Tests the designer's edit history and what depends on it. The history is a QUndoStack held by
 * the document host, and the modified flag follows its saved point. The file also covers the
 * command shortcuts, copying buttons through the clipboard into a second window, reordering
 * buttons and how that reorders the published PARAM lines, the popup menu's size and spacing
 * commands, and the list's mark for a button outside the applet. file() writes the form as project
 * file bytes, so a design can be compared byte for byte before and after undo and redo.
 */
#include "document/ProjectFileWriter.h"
#include "editor/ButtonView.h"
#include "editor/EditHistory.h"
#include "editor/PropertiesPage.h"
#include "editor/PropertiesWindow.h"
#include "editor/SpinEdit.h"
#include "publish/HtmlFragment.h"
#include "shell/ButtonCommands.h"
#include "shell/ButtonListTab.h"
#include "shell/ButtonPopupMenu.h"
#include "shell/FileCommands.h"
#include "tests/shell/DesignerFixture.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

class EditingTest : public DesignerFixture {
public:
    // The undo stack itself, so a test can count steps, read its index and undo or redo directly.
    QUndoStack& history() { return main().host().history().stack(); }
    // The design as a project file would hold it, for comparisons of whole designs.
    QByteArray file() { return projectFileBytes(form()); }
    // A fresh temporary directory for each test, for saved designs and pictures.
    QTemporaryDir dir;
};

// Any mix of edits, undone as many times as there were steps, gives back the design byte for
// byte; redone, the design they made.
TEST_F(EditingTest, ARandomRunOfEditsUndoneGivesBackTheStartAndRedoneTheEnd)
{
    TDocument& d = document();
    // The flag is cleared and the history's saved point set here, so undoing back to the start can
    // be checked to leave the form unmodified.
    d.setModified(false);
    main().host().history().markSaved();
    const QByteArray start = file();
    // A fixed seed makes the 300 edits the same on every run.
    QRandomGenerator random(20261213);
    const auto some = [&](int n) { return int(random.bounded(n)); };
    // Picks the slot of a random button through its index in the button order; it needs at least
    // one button, which is why a deletion is skipped when only one is left.
    const auto someButton = [&]() { return d.form().slotAt(some(d.form().buttonCount())); };
    const std::function<void()> edits[] = {
        [&] { d.createButton(); },
        [&] {
            if (d.form().buttonCount() > 1)
                d.deleteButton(someButton());
        },
        [&] {
            // A random number from 0 to 199 for a random state and property; only properties whose
            // index is below PanelPropertyCount - 5 are picked here.
            d.setButton(someButton(), 1 + some(3), TPanelProperty(some(PanelPropertyCount - 5)),
                        TPropertyValue::of(some(200)));
        },
        [&] {
            // The caption holds a CRLF line break.
            d.setButton(someButton(), 1 + some(3), TPanelProperty::Caption,
                        TPropertyValue::of(QStringLiteral("Text %1\r\nline").arg(some(99))));
        },
        [&] {
            // The left and top range from -50 to 249, so a button may end up partly or wholly
            // outside the applet; the width and height are at least 1.
            d.setBounds(someButton(), QRect(some(300) - 50, some(300) - 50, 1 + some(150), 1 + some(60)));
        },
        [&] { d.setApplet(TFormProperty(some(FormPropertyCount)), TPropertyValue::of(some(500))); },
        [&] {
            d.setApplet(TFormProperty::altHTML, TPropertyValue::of(QStringLiteral("<b>%1</b>").arg(some(9))));
        },
        [&] {
            // The order is a shuffled copy of the current order, so it always names the same
            // slots.
            QStringList order = d.form().buttonOrder;
            std::shuffle(order.begin(), order.end(), random);
            d.setButtonOrder(order);
        },
        [&] {
            // Duplicating and pasting go through the commands and actions, so their own history
            // steps are part of the run.
            d.setSelection({QString::number(someButton())});
            main().commands().bDuplicateItemClick();
        },
        [&] {
            d.setSelection({QString::number(someButton())});
            main().copyAction->trigger();
            main().pasteAction->trigger();
        },
    };
    for (int i = 0; i < 300; ++i)
        edits[some(int(std::size(edits)))]();
    const QByteArray end = file();
    // If the run had changed nothing, undoing back to the start would prove nothing.
    ASSERT_NE(end, start);
    // Each step is undone once; undoing every step gives the start back byte for byte, and redoing
    // every step gives the end.
    const int steps = history().count();
    for (int i = 0; i < steps; ++i)
        history().undo();
    EXPECT_EQ(file(), start);
    EXPECT_FALSE(form().modified());
    for (int i = 0; i < steps; ++i)
        history().redo();
    EXPECT_EQ(file(), end);
}

TEST_F(EditingTest, TypingIsOneStepPerBurstAndTheMenuNamesTheStep)
{
    document().setSelection({"1"});
    TPropertiesWindow& properties = main().host().properties();
    // The caption field of the first properties page, which edits the selected button, slot 1.
    auto* caption = control<QPlainTextEdit>(*properties.page(1), "caption");
    caption->setFocus();
    // Ctrl+A selects the old text, so the four keys of "Shop" replace it.
    QTest::keyClick(caption, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caption, QStringLiteral("Shop"));
    EXPECT_EQ(form().panel(1, 1)->Caption(), QStringLiteral("Shop"));
    EXPECT_EQ(history().count(), 1) << "one step for the whole word";
    // The undo action's text names the step on top of the stack.
    EXPECT_EQ(main().undoAction->text(), QStringLiteral("&Undo Change Text"));

    // Another button: another burst.
    document().setSelection({"2"});
    QTest::keyClick(caption, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caption, QStringLiteral("Go"));
    EXPECT_EQ(history().count(), 2);
    main().undoAction->trigger();
    // Each undo takes back one burst in reverse order, giving slot 2, then slot 1, its start-up
    // caption.
    EXPECT_EQ(form().panel(1, 2)->Caption(), QStringLiteral("Button 3"));
    main().undoAction->trigger();
    EXPECT_EQ(form().panel(1, 1)->Caption(), QStringLiteral("Button 2"));

    // Typing a number into a field of the General tab: one step for the number.
    for (const char* name : {"appletWidth", "appletHeight"}) {
        SCOPED_TRACE(name);
        // The index is checked rather than the count, because the undos above leave steps to redo
        // in the count.
        const int before = history().index();
        const QSize size(form().ClientWidth(), form().ClientHeight());
        TSpinEdit* field = control<TSpinEdit>(main(), name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("250"));
        EXPECT_EQ(field->value(), 250);
        // The three digits of "250" make one step, so a single undo gives back the size from
        // before.
        EXPECT_EQ(history().index(), before + 1);
        main().undoAction->trigger();
        EXPECT_EQ(QSize(form().ClientWidth(), form().ClientHeight()), size);
    }

    // A drag is one step, whatever its moves.
    const QPoint start = preview().view(0, 1)->rect().center();
    // Sends the event to the view, with a global position that moves as much as the local one. A
    // move reports no button of its own but the left button held, while a press or release reports
    // the left button.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QWidget* v = preview().view(0, 1);
        QMouseEvent e(type, at, v->mapToGlobal(start) + (at - start),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    };
    const int before = history().index();
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Eight moves, from 12 to 54 pixels right in steps of 6, then a release at 60.
    for (int x = 12; x < 60; x += 6)
        send(QEvent::MouseMove, start + QPoint(x, 3), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(60, 3), Qt::NoButton);
    EXPECT_EQ(history().index(), before + 1);
    EXPECT_EQ(main().undoAction->text(), QStringLiteral("&Undo Move Button"));
}

// The modified flag is the history's clean state: undo back to the saved design clears it, a save
// moves it, and a design that starts modified has no clean state to return to.
TEST_F(EditingTest, ModifiedFollowsTheSavedPointOfTheHistory)
{
    // The four start-up buttons count as unsaved changes.
    EXPECT_TRUE(form().modified()) << "the start-up buttons are new";
    document().setButton(0, 1, TPanelProperty::bkColor, TPropertyValue::of(0xFF));
    // The undo takes back the colour, but the flag stays set, as the message below says.
    main().undoAction->trigger();
    EXPECT_TRUE(form().modified()) << "no clean state before the first save";

    const QString path = dir.filePath(QStringLiteral("design.qmf"));
    // The queued path answers the save dialog, so the save goes to the temporary directory.
    prompts.files << path;
    main().saveAction->trigger();
    EXPECT_FALSE(form().modified());
    EXPECT_FALSE(main().isWindowModified());
    // The title names the saved file; "[*]" is where Qt shows the window's modified mark.
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quellmark - design.qmf[*]"));

    document().setButton(0, 1, TPanelProperty::bkColor, TPropertyValue::of(0xFF00));
    EXPECT_TRUE(main().isWindowModified());
    // The saved point is just below this edit, so undoing it clears the flag and the window's
    // mark, and redoing it sets them again.
    main().undoAction->trigger();
    EXPECT_FALSE(form().modified()) << "undone back to the saved design";
    EXPECT_FALSE(main().isWindowModified());
    main().redoAction->trigger();
    EXPECT_TRUE(form().modified());

    // A new design empties the history.
    prompts.answers << TPrompts::Answer::No;
    main().newAppletAction->trigger();
    EXPECT_FALSE(history().canUndo());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quellmark - Untitled[*]"));
}

TEST_F(EditingTest, AFileOfTheOlderLayoutStaysModifiedThroughUndo)
{
    // A file of the older layout: 51 lines, all "0" except the two header lines and the two colour
    // lines at 28 and 50, joined with CRLF.
    QStringList older(51, "0");
    older[0] = "Quellmark File";
    older[1] = "Saved in Version 3.0";
    older[28] = older[50] = "clBlack";
    const QString path = dir.filePath(QStringLiteral("old.qmf"));
    writeTestFile(path, older.join(QStringLiteral("\r\n")).toLatin1());
    // The flag is cleared first, so modified after the open comes from opening this file.
    document().setModified(false);
    ASSERT_TRUE(main().fileCommands().openProject(path));
    EXPECT_TRUE(form().modified());
    document().setApplet(TFormProperty::bkColor, TPropertyValue::of(0xFF));
    main().undoAction->trigger();
    EXPECT_TRUE(form().modified()) << "its clean state is a saved file, which it is not yet";
}

TEST_F(EditingTest, TheFileCommandsHaveTheirShortcuts)
{
    const std::pair<QAction*, QKeySequence> shortcuts[] = {
        {main().newAppletAction, QKeySequence(QStringLiteral("Ctrl+N"))},
        {main().openAction, QKeySequence(QStringLiteral("Ctrl+O"))},
        {main().saveAction, QKeySequence(QStringLiteral("Ctrl+S"))},
        {main().saveAsAction, QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {main().exitAction, QKeySequence(QStringLiteral("Ctrl+Q"))},
        {main().helpAction, QKeySequence(QStringLiteral("F1"))},
        {main().undoAction, QKeySequence(QStringLiteral("Ctrl+Z"))},
        {main().copyAction, QKeySequence(QStringLiteral("Ctrl+C"))},
        {main().cutAction, QKeySequence(QStringLiteral("Ctrl+X"))},
        {main().pasteAction, QKeySequence(QStringLiteral("Ctrl+V"))},
        {main().duplicateAction, QKeySequence(QStringLiteral("Ctrl+D"))},
        {main().popupMenu().moveUpItem, QKeySequence(QStringLiteral("Ctrl+Up"))},
        {main().popupMenu().moveDownItem, QKeySequence(QStringLiteral("Ctrl+Down"))},
    };
    // contains is used, so an action may have further shortcuts beside the one checked.
    for (const auto& [action, keys] : shortcuts)
        EXPECT_TRUE(action->shortcuts().contains(keys)) << qPrintable(action->text());
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    EXPECT_TRUE(main().redoAction->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    EXPECT_TRUE(main().redoAction->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
}

// Buttons copied from one design and pasted into another keep every property and their pictures,
// a grid step away from where they were; the clipboard's text is their PARAM lines.
TEST_F(EditingTest, CopiedButtonsPasteIntoAnotherDesignWithEverything)
{
    // A picture file is written, so the paste can load it again from its path.
    const QString picture = dir.filePath(QStringLiteral("p.gif"));
    writeTestFile(picture, TinyGif);
    TDocument& d = document();
    // Properties are set in different states and slots (a picture in state 2, a two-line caption
    // in state 1, a link in state 3 and a name for slot 1), so the paste is checked for every
    // state of both buttons.
    d.setButton(2, 2, TPanelProperty::imageName, TPropertyValue::of(QStringLiteral("p.gif")));
    d.setButton(2, 2, TPanelProperty::imagePath, TPropertyValue::of(picture));
    d.setButton(2, 1, TPanelProperty::Caption, TPropertyValue::of(QStringLiteral("Two\r\nlines")));
    d.setButton(2, 3, TPanelProperty::link, TPropertyValue::of(QStringLiteral("x.html")));
    d.setButton(1, 1, TPanelProperty::itemName, TPropertyValue::of(QStringLiteral("Home")));
    // The selection order is slot 2, then slot 1. The clipboard text below still lists slot 1
    // first, because it follows the button order.
    d.setSelection({"2", "1"});
    main().copyAction->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QLatin1String(ButtonsMimeType)));
    EXPECT_EQ(data->text(), buttonParamLines(form(), {1, 2}).join(QStringLiteral("\r\n")))
        << "the buttons in button order, for a web author";

    // A second main window with a design of its own, and no buttons, as the undo check at the end
    // shows.
    TmainWindow other;
    TDocument& target = other.document();
    // With an 8 by 6 grid, the paste moves each button one grid step: 8 right and 6 down.
    target.setGrid(true, 8, 6);
    other.pasteAction->trigger();
    // The pasted buttons take the target's free slots 0 and 1, keeping the order they had in the
    // source.
    ASSERT_EQ(target.form().buttonOrder, QStringList({"0", "1"}));
    EXPECT_EQ(target.form().selectionList, QStringList({"0", "1"})) << "the pasted buttons are selected";
    for (const auto& [source, pasted] : {std::pair{1, 0}, std::pair{2, 1}})
        for (int s = 1; s <= 3; ++s) {
            const TTazuPanel& from = *form().panel(s, source);
            const TTazuPanel& to = *target.form().panel(s, pasted);
            for (int i = 0; i < PanelPropertyCount; ++i) {
                const auto p = TPanelProperty(i);
                // Only Left and Top differ, by the grid step; every other property of every state
                // must be equal.
                const qint64 shift = p == TPanelProperty::Left ? 8 : p == TPanelProperty::Top ? 6 : 0;
                TPropertyValue expected = from.value(p);
                expected.number += shift;
                EXPECT_EQ(to.value(p), expected) << TTazuPanel::name(p) << " of state " << s;
            }
        }
    EXPECT_FALSE(target.form().panel(2, 1)->picture.isNull()) << "the picture is found again";
    other.undoAction->trigger();
    // One undo removes both pasted buttons, so the paste is a single step.
    EXPECT_EQ(target.form().buttonCount(), 0) << "a paste is one step";
    other.document().setModified(false);
}

TEST_F(EditingTest, PastingPastTheLimitAddsNothingAndSaysWhy)
{
    document().setSelection({"0", "1"});
    main().copyAction->trigger();
    // Buttons are added until the form holds one fewer than MaxButtons; pasting the two copied
    // buttons would then go past the limit.
    for (int i = 4; i < TTazuForm::MaxButtons - 1; ++i)
        document().createButton();
    main().pasteAction->trigger();
    // No button is added, not even the one that would still fit, and the message says why.
    EXPECT_EQ(form().buttonCount(), TTazuForm::MaxButtons - 1);
    EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(MaxButtonsMessage)});
}

// The order of the buttons is the order of the PARAM lines (and so of the Tab key in the
// published menu): moving a button changes it, from the menu or by dragging a row of the list.
TEST_F(EditingTest, TheOrderCommandsAndTheListReorderTheFragment)
{
    // From each button PARAM line (a name that starts with a digit), takes field 24 of the
    // '|'-split value and its second space-separated word. For a start-up caption "Button 3" that
    // word is "3", so the list shows which button each line came from.
    const auto paramSlots = [&] {
        QStringList captions;
        for (const QString& line : BuildHtml(form()))
            if (line.startsWith(QLatin1String("<PARAM NAME=\"")) && line[13].isDigit())
                captions << line.section(u'|', 14 + 10, 14 + 10).section(u' ', 1, 1);
        return captions;
    };
    EXPECT_EQ(paramSlots(), QStringList({"1", "2", "3", "4"}));
    document().setSelection({"2", "0"});
    // Each selected button moves one place down: from 0, 1, 2, 3 to 1, 0, 3, 2, and the PARAM
    // lines follow.
    main().popupMenu().moveDownItem->trigger();
    EXPECT_EQ(form().buttonOrder, QStringList({"1", "0", "3", "2"}));
    EXPECT_EQ(paramSlots(), QStringList({"2", "1", "4", "3"}));
    // Both selected buttons go to the top in their current order: 1, 0, 3, 2 becomes 0, 2, 1, 3.
    main().popupMenu().moveToTopItem->trigger();
    EXPECT_EQ(form().buttonOrder, QStringList({"0", "2", "1", "3"}));
    main().popupMenu().moveUpItem->trigger();
    EXPECT_EQ(form().buttonOrder, QStringList({"0", "2", "1", "3"})) << "already at the top";
    // Both go to the bottom in their order: 0, 2, 1, 3 becomes 1, 3, 0, 2.
    main().popupMenu().moveToBottomItem->trigger();
    EXPECT_EQ(form().buttonOrder, QStringList({"1", "3", "0", "2"}));

    auto* list = control<QListWidget>(main().buttonsTab(), "buttonList");
    // Moving a row of the list's model is what a drag does: the row for slot 2 goes from the
    // bottom to the top, and the button order changes with it.
    list->model()->moveRow(QModelIndex(), 3, QModelIndex(), 0);
    EXPECT_EQ(form().buttonOrder, QStringList({"2", "1", "3", "0"})) << "a row dragged to the top";
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Button 3"));
    // The reorder from the list is one step of the history, and its undo gives back the earlier
    // order.
    main().undoAction->trigger();
    EXPECT_EQ(form().buttonOrder, QStringList({"1", "3", "0", "2"}));
}

// One popup command with its expected outcome.
struct ArrangeCase {
    // The case's label, shown through SCOPED_TRACE when a check fails.
    const char* name;
    // Triggers the command's action on the popup menu.
    std::function<void(TButtonPopupMenu&)> command;
    QList<QRect> expected; // slots 0..3 afterwards
};

// Sizes and spacing take the first-selected button as the reference, each one step.
TEST_F(EditingTest, SizeAndSpacingCommands)
{
    // Slot 0, the first selected button (50 by 20), is the reference for width and height. Slot 3
    // is never selected and keeps its bounds in every case.
    const ArrangeCase cases[] = {
        {"same width",
         [](TButtonPopupMenu& m) { m.sameWidth->trigger(); },
         {{0, 0, 50, 20}, {100, 30, 50, 30}, {20, 90, 50, 10}, {7, 200, 95, 30}}},
        {"same height",
         [](TButtonPopupMenu& m) { m.sameHeight->trigger(); },
         {{0, 0, 50, 20}, {100, 30, 80, 20}, {20, 90, 30, 20}, {7, 200, 95, 30}}},
        {"same size",
         [](TButtonPopupMenu& m) { m.sameSize->trigger(); },
         {{0, 0, 50, 20}, {100, 30, 50, 20}, {20, 90, 50, 20}, {7, 200, 95, 30}}},
        // Across: sorted by left 0 (w 50), 20 (w 30), 100 (w 80): room 180 - 160 = 20, two gaps of 10.
        {"across",
         [](TButtonPopupMenu& m) { m.spaceAcross->trigger(); },
         {{0, 0, 50, 20}, {100, 30, 80, 30}, {60, 90, 30, 10}, {7, 200, 95, 30}}},
        // Down: tops 0 (h 20), 30 (h 30), 90 (h 10): room 100 - 60 = 40, two gaps of 20.
        {"down",
         [](TButtonPopupMenu& m) { m.spaceDown->trigger(); },
         {{0, 0, 50, 20}, {100, 40, 80, 30}, {20, 90, 30, 10}, {7, 200, 95, 30}}},
    };
    for (const ArrangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same start bounds are set before each case, so one case's result does not carry into
        // the next.
        const QRect start[] = {{0, 0, 50, 20}, {100, 30, 80, 30}, {20, 90, 30, 10}, {7, 200, 95, 30}};
        for (int slot = 0; slot < 4; ++slot)
            document().setBounds(slot, start[slot]);
        document().setSelection({"0", "1", "2"});
        const int steps = history().count();
        c.command(main().popupMenu());
        // Each slot is checked in all three states, because the command changes every state of a
        // button.
        for (int slot = 0; slot < 4; ++slot)
            for (int s = 1; s <= 3; ++s) {
                const TTazuPanel& p = *form().panel(s, slot);
                EXPECT_EQ(QRect(p.Left(), p.Top(), p.Width(), p.Height()), c.expected[slot])
                    << "slot " << slot << " state " << s;
            }
        // At most one step is added, so one undo takes back the whole command.
        EXPECT_LE(history().count(), steps + 1) << "one step";
        main().undoAction->trigger();
        // Only the three selected slots are checked after the undo, in state 1.
        for (int slot = 0; slot < 3; ++slot) {
            const TTazuPanel& p = *form().panel(1, slot);
            EXPECT_EQ(QRect(p.Left(), p.Top(), p.Width(), p.Height()), start[slot])
                << "undone, slot " << slot;
        }
    }
}

// A button dropped wholly outside the applet is kept; the list marks it.
TEST_F(EditingTest, TheListMarksAButtonOutsideTheApplet)
{
    auto* list = control<QListWidget>(main().buttonsTab(), "buttonList");
    // x = 500 lies wholly to the right of the 105-wide applet, so row 2 is shown in italics with a
    // tooltip, and the button is kept.
    document().setBounds(2, QRect(500, 5, 95, 30));
    EXPECT_TRUE(list->item(2)->font().italic());
    EXPECT_TRUE(list->item(2)->toolTip().startsWith(QLatin1String("Outside the applet")));
    EXPECT_FALSE(list->item(1)->font().italic());
    // At 700 wide, the button's span from 500 to 595 is inside the applet again, so the mark goes.
    document().setClientSize(700, 130);
    EXPECT_FALSE(list->item(2)->font().italic()) << "a wider applet holds it again";
}

} // namespace
