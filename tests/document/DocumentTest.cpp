/*
 * Tests TDocument, which owns an applet design from NewAppletDocument and makes every edit through
 * setters that announce a TChange on changed and an undoable TEditStep on stepRecorded. The
 * fixture records both, with step records and names in parallel lists. The tests cover what an
 * edit announces, edits that change nothing, selection and view settings that are not edits,
 * batching with Scope or beginStep and endStep, deletion and the button limit, step names, and
 * undo and redo. Project file lines serve as a full snapshot when comparing a design before and
 * after.
 */
#include "document/Document.h"
#include "document/NewApplet.h"
#include "document/ProjectFileWriter.h"

#include <QRect>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Three buttons (slots 0, 1, 2), unmodified, with every announcement recorded.
class DocumentTest : public ::testing::Test {
protected:
    // Three CreateMenuItem calls fill slots 0 to 2, and modified is cleared so each test starts
    // from an unmodified document.
    void SetUp() override
    {
        auto form = NewAppletDocument();
        for (int i = 0; i < 3; ++i)
            form->CreateMenuItem();
        form->Setmodified(false);
        document = std::make_unique<TDocument>(std::move(form));
        QObject::connect(document.get(), &TDocument::changed, [this](const TChange& c) { changes << c; });
        QObject::connect(document.get(), &TDocument::stepRecorded, [this](const TEditStep& step) {
            steps << step.records;
            names << step.name;
        });
    }

    // The arguments are (slot, state), the reverse of panel(state, slot), and the result is
    // dereferenced, so the panel must exist.
    const TTazuPanel& at(int slot, int state) const { return *document->panel(state, slot); }
    QStringList fileLines() const { return projectFileLines(document->form()); }

    std::unique_ptr<TDocument> document;
    QList<TChange> changes;
    QList<QList<TEditRecord>> steps;
    QStringList names;
};

TEST_F(DocumentTest, AnEditIsAnnouncedOnceWithWhatItTouchedAndMarksTheDocumentModified)
{
    QSignalSpy modified(document.get(), &TDocument::modifiedChanged);
    // States are numbered from 1: state 2 sets index 1 in c.states, giving {false, true, false}.
    EXPECT_TRUE(document->setButton(1, 2, TPanelProperty::bkColor, TPropertyValue::of(0x123456)));
    ASSERT_EQ(changes.size(), 1);
    const TChange& c = changes[0];
    EXPECT_EQ(c.flags, TChange::Buttons);
    EXPECT_TRUE(c.touches(1));
    EXPECT_FALSE(c.touches(0));
    EXPECT_EQ(c.states, (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(c.touches(TPanelProperty::bkColor));
    EXPECT_FALSE(c.touches(TPanelProperty::fadeColor));
    EXPECT_TRUE(document->modified());
    EXPECT_EQ(modified.size(), 1);
    EXPECT_EQ(at(1, 2).bkColor(), 0x123456u);
    // Besides the document, the edited panel itself is flagged modified.
    EXPECT_TRUE(at(1, 2).modified()) << "the picture is stale";
}

// Each edit either sets the value already present or names something that does not exist. Each
// returns false, with no change, no step and no modified flag. The defaults implied are a client
// size of 130x110, button 0 at (5,5,95,30), border width 4 and caption "Button 3" in slot 2. An
// order naming button 7 is refused because it is not the same set of buttons.
TEST_F(DocumentTest, AnEditThatChangesNothingIsNotAnnouncedAndMarksNothing)
{
    struct Case {
        const char* name;
        std::function<bool(TDocument&)> edit;
    };
    const Case cases[] = {
        {"same colour",
         [](TDocument& d) { return d.setButton(0, 1, TPanelProperty::bkColor, TPropertyValue::of(0)); }},
        {"same caption",
         [](TDocument& d) {
             return d.setButton(2, 3, TPanelProperty::Caption,
                                TPropertyValue::of(QStringLiteral("Button 3")));
         }},
        {"same applet value",
         [](TDocument& d) { return d.setApplet(TFormProperty::borderWidth, TPropertyValue::of(4)); }},
        {"same size", [](TDocument& d) { return d.setClientSize(130, 110); }},
        {"same bounds", [](TDocument& d) { return d.setBounds(0, QRect(5, 5, 95, 30)); }},
        {"same order",
         [](TDocument& d) {
             return d.setButtonOrder({"0", "1", "2"});
         }},
        {"another set of buttons",
         [](TDocument& d) {
             return d.setButtonOrder({"0", "1", "7"});
         }},
        {"a missing button",
         [](TDocument& d) {
             return d.setButton(9, 1, TPanelProperty::link, TPropertyValue::of(QStringLiteral("x")));
         }},
        {"deleting a missing button", [](TDocument& d) { return d.deleteButton(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.edit(*document));
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_TRUE(steps.isEmpty());
        EXPECT_FALSE(document->modified());
    }
}

// Only four selectionChanged signals arrive: select 2, select 0, unselect 2 and clearSelection.
// Selecting 0 again or the unknown 7 changes nothing.
TEST_F(DocumentTest, SelectionShownStatesAndGridAreNotEdits)
{
    QSignalSpy selection(document.get(), &TDocument::selectionChanged);
    QSignalSpy states(document.get(), &TDocument::editStatesChanged);
    QSignalSpy grid(document.get(), &TDocument::gridChanged);
    document->select(2);
    document->select(0);
    document->select(0);
    document->select(7);
    EXPECT_EQ(document->form().selectionList, QStringList({"2", "0"}));
    // The reference is the first entry of the selection list, so it moves to 0 when 2 is
    // unselected.
    EXPECT_EQ(document->reference(), 2);
    EXPECT_TRUE(at(0, 3).selected());
    document->unselect(2);
    EXPECT_EQ(document->reference(), 0);
    EXPECT_FALSE(at(2, 1).selected());
    // Only state 2 is shown afterwards: its panels become visible and those of state 1 are hidden.
    document->setEditStates({false, true, false});
    EXPECT_TRUE(at(1, 2).Visible());
    EXPECT_FALSE(at(1, 1).Visible());
    document->setGrid(true, 7, 12);
    document->clearSelection();
    EXPECT_EQ(selection.size(), 4);
    EXPECT_EQ(states.size(), 1);
    EXPECT_EQ(grid.size(), 1);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(document->modified());
}

// Scope holds back announcements until it is destroyed. The three edits then arrive as one change
// with merged flags and one step of three records.
TEST_F(DocumentTest, EditsInAScopeAreAnnouncedOnceAsOneStep)
{
    {
        TDocument::Scope scope(*document);
        document->setButton(0, 1, TPanelProperty::borderStyle, TPropertyValue::of(1));
        document->setButton(0, 1, TPanelProperty::raised, TPropertyValue::of(true));
        document->setApplet(TFormProperty::bkColor, TPropertyValue::of(0xFF));
        EXPECT_TRUE(changes.isEmpty()) << "nothing is announced before the scope ends";
    }
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].flags, TChange::Buttons | TChange::Applet);
    EXPECT_TRUE(changes[0].touches(TPanelProperty::raised));
    EXPECT_TRUE(changes[0].touches(TFormProperty::bkColor));
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].size(), 3);
}

TEST_F(DocumentTest, ADragThatEndsWhereItStartedLeavesTheDocumentAsItWas)
{
    // Each move is announced at once and marks the document modified. When the drag ends where it
    // began, endStep records no step and clears modified again; (5,35) is slot 1's starting place.
    document->beginStep();
    document->setBounds(1, QRect(40, 50, 95, 30));
    EXPECT_TRUE(document->modified()) << "the windows see the move at once";
    document->setBounds(1, QRect(5, 35, 95, 30));
    document->endStep();
    EXPECT_FALSE(document->modified());
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(changes.size(), 2) << "every move of the drag is announced";

    document->beginStep();
    document->setBounds(1, QRect(40, 50, 95, 30));
    document->setBounds(1, QRect(41, 51, 95, 30));
    document->endStep();
    EXPECT_TRUE(document->modified());
    ASSERT_EQ(steps.size(), 1) << "a drag is one step";
}

// Deleting a button removes its id from menuList and from every menu group.
TEST(DocumentDelete, DeletingAButtonTakesItOffTheMenuLists)
{
    auto form = NewAppletDocument();
    for (int i = 0; i < 2; ++i)
        form->CreateMenuItem();
    form->menuList = {"0", "1"};
    form->menuGroups[3] = {"0"};
    TDocument document(std::move(form));
    EXPECT_TRUE(document.deleteButton(0));
    EXPECT_EQ(document.form().menuList, QStringList{"1"});
    EXPECT_TRUE(document.form().menuGroups[3].isEmpty());
}

// Slot 1's link to the deleted slot 0 is reset to -1, while slot 2's link to slot 1 stays. The
// removal is announced as one structural change, and the next createButton reuses the freed slot
// 0.
TEST_F(DocumentTest, DeletingAButtonFreesItsSlotUnselectsItAndResetsLinksToIt)
{
    document->setButton(1, 1, TPanelProperty::itemLink, TPropertyValue::of(0));
    document->setButton(2, 1, TPanelProperty::itemLink, TPropertyValue::of(1));
    document->setSelection({"0", "2"});
    document->setModified(false);
    changes.clear();

    EXPECT_TRUE(document->deleteButton(0));
    EXPECT_EQ(document->form().buttonOrder, QStringList({"1", "2"}));
    EXPECT_EQ(document->form().selectionList, QStringList{"2"});
    EXPECT_EQ(at(1, 1).itemLink(), -1);
    EXPECT_EQ(at(2, 1).itemLink(), 1);
    EXPECT_EQ(document->panel(1, 0), nullptr);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].has(TChange::Removed));
    EXPECT_TRUE(changes[0].structural());
    EXPECT_TRUE(document->modified());
    EXPECT_EQ(document->createButton(), 0) << "the freed slot is used again";
}

// Fills up to TTazuForm::MaxButtons; one more create returns -1 and announces and marks nothing.
TEST_F(DocumentTest, TheLimitRefusesAHundredthButtonAndChangesNothing)
{
    for (int i = 3; i < TTazuForm::MaxButtons; ++i)
        ASSERT_GE(document->createButton(), 0);
    document->setModified(false);
    changes.clear();
    EXPECT_EQ(document->createButton(), -1);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(document->modified());
}

// Undoing the records of a step gives back exactly the design before it, and redoing them the
// design after it: the saved file is the same, line for line.
// A step without a name of its own is named by what it changed, as the Edit menu shows it.
TEST_F(DocumentTest, AStepIsNamedByWhatItChanged)
{
    using P = TPanelProperty;
    const auto value = [](int n) { return TPropertyValue::of(n); };
    struct Case {
        const char* expected;
        std::function<void(TDocument&)> edit;
    };
    // One property on several buttons is named after that property. Mixed button properties give
    // "Change Buttons", mixed applet properties "Change Applet", and applet plus buttons "Change
    // Design".
    const Case cases[] = {
        {"Move Buttons",
         [&](TDocument& d) {
             d.setButton(0, 1, P::Left, value(7));
             d.setButton(1, 2, P::Top, value(9));
         }},
        {"Resize Buttons", [&](TDocument& d) { d.setBounds(0, QRect(1, 2, 30, 40)); }},
        {"Rename Buttons",
         [&](TDocument& d) { d.setButton(0, 1, P::itemName, TPropertyValue::of(QStringLiteral("Shop"))); }},
        {"Change Background Color",
         [&](TDocument& d) {
             d.setButton(0, 1, P::bkColor, value(0x123456));
             d.setButton(2, 3, P::bkColor, value(1));
         }},
        {"Change Buttons",
         [&](TDocument& d) {
             d.setButton(0, 1, P::bkColor, value(0x123456));
             d.setButton(0, 1, P::fontColor, value(1));
         }},
        {"Change Applet Size", [&](TDocument& d) { d.setClientSize(200, 50); }},
        {"Change Applet",
         [&](TDocument& d) {
             d.setApplet(TFormProperty::bkColor, value(1));
             d.setApplet(TFormProperty::borderWidth, value(2));
         }},
        {"Change Design",
         [&](TDocument& d) {
             d.setApplet(TFormProperty::bkColor, value(1));
             d.setButton(0, 1, P::bkColor, value(1));
         }},
        {"New Button", [&](TDocument& d) { d.createButton(); }},
        {"Delete Buttons",
         [&](TDocument& d) {
             d.deleteButton(0);
             d.deleteButton(1);
         }},
        {"Change Button Order",
         [&](TDocument& d) {
             d.setButtonOrder({"2", "1", "0"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh three-button document for each case; the old one and its connections go with the
        // replaced pointer.
        SetUp();
        names.clear();
        {
            TDocument::Scope scope(*document);
            c.edit(*document);
        }
        EXPECT_EQ(names, QStringList{QString::fromLatin1(c.expected)});
    }
}

TEST_F(DocumentTest, UndoAndRedoOfAStepRestoreTheDesignExactly)
{
    struct Case {
        const char* name;
        std::function<void(TDocument&)> prepare;
        std::function<void(TDocument&)> edit;
    };
    const auto nothing = [](TDocument&) {};
    const Case cases[] = {
        {"values", nothing,
         [](TDocument& d) {
             TDocument::Scope scope(d);
             d.setButton(1, 2, TPanelProperty::Caption, TPropertyValue::of(QStringLiteral("Two\r\nLines")));
             d.setApplet(TFormProperty::altHTML, TPropertyValue::of(QStringLiteral("<b>x</b>")));
             d.setClientSize(300, 60);
         }},
        {"create", nothing, [](TDocument& d) { d.createButton(); }},
        {"delete a linked button",
         [](TDocument& d) { d.setButton(2, 1, TPanelProperty::itemLink, TPropertyValue::of(1)); },
         [](TDocument& d) { d.deleteButton(1); }},
        {"order", nothing,
         [](TDocument& d) {
             d.setButtonOrder({"2", "0", "1"});
         }},
        {"delete then create in one step", nothing,
         [](TDocument& d) {
             TDocument::Scope scope(d);
             d.deleteButton(0);
             d.createButton();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(*document);
        // Cleared after prepare so the only recorded step is the one from the edit.
        steps.clear();
        const QStringList before = fileLines();
        c.edit(*document);
        ASSERT_EQ(steps.size(), 1);
        const QList<TEditRecord> step = steps[0];
        const QStringList after = fileLines();
        ASSERT_NE(after, before);
        document->undo(step);
        EXPECT_EQ(fileLines(), before);
        document->redo(step);
        EXPECT_EQ(fileLines(), after);
        // A second undo and redo shows the records can be replayed more than once.
        document->undo(step);
        document->redo(step);
        EXPECT_EQ(fileLines(), after);
    }
}

// Undo puts the button back in its original place in the order, unselected, and announces it as
// Added.
TEST_F(DocumentTest, UndoOfADeletionBringsTheButtonBackUnselectedWhereItWas)
{
    document->setSelection({"1"});
    document->deleteButton(1);
    ASSERT_EQ(steps.size(), 1);
    changes.clear();
    document->undo(steps[0]);
    EXPECT_EQ(document->form().buttonOrder, QStringList({"0", "1", "2"}));
    EXPECT_FALSE(at(1, 1).selected());
    EXPECT_TRUE(document->form().selectionList.isEmpty());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].has(TChange::Added));
}

// replace keeps the old grid and adopts the new file name with one fileNameChanged. It drops the
// selection, so the reference becomes -1, and leaves the document unmodified. Slot 5 exists in
// neither design, yet a replacement counts as touching it.
TEST_F(DocumentTest, ANewDesignIsAnnouncedAsReplacedAndKeepsTheGrid)
{
    document->setGrid(true, 8, 9);
    document->select(1);
    auto fresh = NewAppletDocument();
    fresh->fileName = QStringLiteral("/x/a.qmf");
    QSignalSpy modified(document.get(), &TDocument::modifiedChanged);
    QSignalSpy name(document.get(), &TDocument::fileNameChanged);
    document->replace(std::move(fresh));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].replaced());
    EXPECT_TRUE(changes[0].touches(5)) << "a new design touches everything";
    EXPECT_TRUE(document->form().grid());
    EXPECT_EQ(document->form().gridX(), 8);
    EXPECT_EQ(document->form().gridY(), 9);
    EXPECT_EQ(document->reference(), -1);
    EXPECT_EQ(document->fileName(), QStringLiteral("/x/a.qmf"));
    EXPECT_EQ(name.size(), 1);
    EXPECT_FALSE(document->modified());
}

// Every property of the tables reads and writes by name as through its own setter.
TEST(PropertyTables, GenericAccessAndCopyReachEveryProperty)
{
    TTazuPanel from;
    TTazuPanel to;
    // Each value must differ from the default: text becomes "t<i>", a boolean is negated, and a
    // number becomes 40+i.
    for (int i = 0; i < PanelPropertyCount; ++i) {
        const auto p = TPanelProperty(i);
        SCOPED_TRACE(TTazuPanel::name(p));
        const TPropertyValue v =
            TTazuPanel::kind(p) == TPropertyKind::Text
                ? TPropertyValue::of(QStringLiteral("t%1").arg(i))
                : TPropertyValue::of(TTazuPanel::kind(p) == TPropertyKind::Bool ? !from.value(p).number
                                                                                : 40 + i);
        EXPECT_NE(from.value(p), v) << "a value that differs from the default";
        from.setValue(p, v);
        EXPECT_EQ(from.value(p), v);
    }
    // copyFrom copies every property except the two listed, which keep their defaults in `to`.
    to.copyFrom(from, {TPanelProperty::itemName, TPanelProperty::Left});
    for (int i = 0; i < PanelPropertyCount; ++i) {
        const auto p = TPanelProperty(i);
        SCOPED_TRACE(TTazuPanel::name(p));
        if (p == TPanelProperty::itemName || p == TPanelProperty::Left)
            EXPECT_NE(to.value(p), from.value(p));
        else
            EXPECT_EQ(to.value(p), from.value(p));
    }

    TTazuForm form;
    // The same check for form properties, with numbers 60+i.
    for (int i = 0; i < FormPropertyCount; ++i) {
        const auto p = TFormProperty(i);
        SCOPED_TRACE(TTazuForm::name(p));
        const TPropertyValue v =
            TTazuForm::kind(p) == TPropertyKind::Text
                ? TPropertyValue::of(QStringLiteral("t%1").arg(i))
                : TPropertyValue::of(TTazuForm::kind(p) == TPropertyKind::Bool ? !form.value(p).number
                                                                               : 60 + i);
        EXPECT_NE(form.value(p), v);
        form.setValue(p, v);
        EXPECT_EQ(form.value(p), v);
    }
}

} // namespace
