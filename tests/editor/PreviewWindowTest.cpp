/*
 * Drives the preview window with synthetic mouse and key events. It checks the selection, the
 * button positions, the document's unsaved flag, the picture caches and the signals that result.
 * The fixture wraps the start-up design in a document and opens a preview and a properties window
 * on it. It waits until the preview is shown, so the views have real geometry. Positions are read
 * back from the form's panels. Set-up that must not count as an edit goes through paintTarget. The
 * properties window's spin fields show whether a click refreshed them.
 */
#include "editor/PreviewWindow.h"
#include "document/NewApplet.h"
#include "editor/ButtonView.h"
#include "editor/FirstUseHint.h"
#include "editor/PropertiesWindow.h"
#include "editor/SpinEdit.h"
#include "render/ScaledPicture.h"
#include "platform/Help.h"
#include "tests/support/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The start-up design: four 95 x 30 buttons at x 5, y 5 / 35 / 65 / 95, slots 0..3.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document owns the form; form is a read-only pointer into it, valid while document
        // lives.
        document = std::make_unique<TDocument>(StartupDocument());
        form = &document->form();
        preview = std::make_unique<TPreviewWindow>(*document);
        properties = std::make_unique<TPropertiesWindow>(*document);
        preview->show();
        // Waiting for the window to be exposed gives every view its geometry before any event is
        // sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    }
    void TearDown() override
    {
        // Both windows are destroyed before the document they were built on.
        properties.reset();
        preview.reset();
    }

    TButtonView* view(int slot) const { return preview->view(slot, 1); }
    const TTazuPanel& panel(int slot, int state = 1) const { return *form->panel(state, slot); }
    // Set-up that is not an edit: the state as a loaded file would give it.
    TTazuPanel& setUp(int slot, int state = 1) const { return *document->paintTarget(state, slot); }
    TSpinEdit* field(const char* name) const { return control<TSpinEdit>(*properties, name); }
    QPoint centre(int slot) const { return view(slot)->rect().center(); }

    // A mouse event at `at` in the preview's coordinates, delivered to `target`.
    void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Points are given in the preview's coordinates. Mapping them into target lets the same
        // point be sent to a button view or to the window itself, with the global position taken
        // from the preview.
        const QPoint local = target->mapFrom(preview.get(), at);
        QMouseEvent event(type, local, preview->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(target, &event);
    }
    // Presses inside `slot` at `offset` from its top-left corner, moves by `delta` in two steps
    // and releases.
    void drag(int slot, QPoint offset, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The pointer stops at a halfway point before reaching start + delta, and the button is
        // released there.
        TButtonView* v = view(slot);
        const QPoint start = v->pos() + offset;
        send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, modifiers);
        send(v, QEvent::MouseMove, start + delta / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        send(v, QEvent::MouseMove, start + delta, Qt::NoButton, Qt::LeftButton, modifiers);
        send(v, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    std::unique_ptr<TDocument> document;
    const TTazuForm* form = nullptr;
    std::unique_ptr<TPreviewWindow> preview;
    std::unique_ptr<TPropertiesWindow> properties;
};

TEST_F(PreviewTest, PlainClickSelectsOneButtonAndRefreshesProperties)
{
    // A Ctrl-click adds slot 2, so two buttons are selected before the plain click.
    QTest::mouseClick(view(0), Qt::LeftButton, Qt::NoModifier, centre(0));
    QTest::mouseClick(view(2), Qt::LeftButton, Qt::ControlModifier, centre(2));
    ASSERT_EQ(form->selectionList, QStringList({"0", "2"}));

    // A plain click on a button already selected replaces the selection with that button alone,
    // marked in all three states. The Y field then shows 65, the top of slot 2.
    QTest::mouseClick(view(2), Qt::LeftButton, Qt::NoModifier, centre(2));
    EXPECT_EQ(form->selectionList, QStringList({"2"}));
    EXPECT_FALSE(panel(0).selected());
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(panel(2, s).selected()) << "state " << s;
    EXPECT_EQ(field("itemY")->value(), 65);
}

TEST_F(PreviewTest, CtrlAndShiftClickToggleWithoutRefreshingProperties)
{
    QTest::mouseClick(view(1), Qt::LeftButton, Qt::NoModifier, centre(1));
    QTest::mouseClick(view(3), Qt::LeftButton, Qt::ControlModifier, centre(3));
    QTest::mouseClick(view(0), Qt::LeftButton, Qt::ShiftModifier, centre(0));
    // The reference button stays the one selected first.
    EXPECT_EQ(form->selectionList, QStringList({"1", "3", "0"}));
    // The Y field still shows 35, the top of slot 1. Neither the Ctrl-click nor the Shift-click
    // refreshed it.
    EXPECT_EQ(field("itemY")->value(), 35);

    // A Ctrl-click on a selected button removes it from the list and clears its mark in every
    // state.
    QTest::mouseClick(view(3), Qt::LeftButton, Qt::ControlModifier, centre(3));
    EXPECT_EQ(form->selectionList, QStringList({"1", "0"}));
    EXPECT_FALSE(panel(3, 2).selected());
}

TEST_F(PreviewTest, RightClickOnButtonKeepsSelectionAndOnBackgroundClearsIt)
{
    QTest::mouseClick(view(1), Qt::LeftButton, Qt::NoModifier, centre(1));
    // A right click on an unselected button leaves the selection as it was.
    QTest::mouseClick(view(2), Qt::RightButton, Qt::NoModifier, centre(2));
    EXPECT_EQ(form->selectionList, QStringList({"1"}));

    // x 101 lies right of every button.
    QTest::mouseClick(preview.get(), Qt::RightButton, Qt::NoModifier, QPoint(101, 10));
    EXPECT_TRUE(form->selectionList.isEmpty());
    EXPECT_FALSE(panel(1).selected());
}

TEST_F(PreviewTest, ContextMenuOpensThePopupAndClearsOnlyOverTheBackground)
{
    int popups = 0;
    QObject::connect(preview.get(), &TPreviewWindow::popupRequested, [&] { ++popups; });
    QTest::mouseClick(view(1), Qt::LeftButton, Qt::NoModifier, centre(1));
    // Context menu events go straight to the preview at a point in its own coordinates.
    auto contextMenuAt = [&](QPoint at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, preview->mapToGlobal(at));
        QApplication::sendEvent(preview.get(), &event);
    };
    contextMenuAt(view(1)->geometry().center());
    EXPECT_EQ(form->selectionList, QStringList({"1"}));
    contextMenuAt(QPoint(101, 10));
    EXPECT_TRUE(form->selectionList.isEmpty());
    // The popup is asked for both times, over a button and over the background.
    EXPECT_EQ(popups, 2);
}

TEST_F(PreviewTest, DoubleClickSelectsAndAsksForProperties)
{
    int asked = 0;
    QObject::connect(preview.get(), &TPreviewWindow::propertiesRequested, [&] { ++asked; });
    QTest::mouseClick(view(0), Qt::LeftButton, Qt::NoModifier, centre(0));
    // The double click replaces slot 0 with slot 3 and asks for properties once.
    QTest::mouseDClick(view(3), Qt::LeftButton, Qt::NoModifier, centre(3));
    EXPECT_EQ(form->selectionList, QStringList({"3"}));
    EXPECT_EQ(asked, 1);
}

struct DragCase {
    bool grid;
    int gridX;
    int gridY;
    QPoint drop; // where the button's top-left corner is released
    QPoint expected;
};

class PreviewDragTest : public PreviewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PreviewDragTest, DropSnapsToGridAndMovesAllThreeStates)
{
    const DragCase c = GetParam();
    // The grid is set and the flag cleared. Slot 2 is selected first to show that the drag
    // replaces the selection with the dragged button.
    document->setGrid(c.grid, c.gridX, c.gridY);
    document->setModified(false);
    QTest::mouseClick(view(2), Qt::LeftButton, Qt::NoModifier, centre(2));
    // The press lands 20, 10 inside slot 1. Moving by drop minus its position puts its top-left
    // corner at drop.
    drag(1, QPoint(20, 10), c.drop - view(1)->pos());

    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(panel(1, s).Left(), c.expected.x()) << "state " << s;
        EXPECT_EQ(panel(1, s).Top(), c.expected.y()) << "state " << s;
    }
    EXPECT_EQ(view(1)->pos(), c.expected);
    // Only the dragged button moves, it becomes the selection, nothing else changes.
    EXPECT_EQ(panel(0).Top(), 5);
    EXPECT_EQ(form->selectionList, QStringList({"1"}));
    // A move is an edit; the properties window shows where the button went.
    EXPECT_TRUE(form->modified());
    EXPECT_EQ(field("itemX")->value(), c.expected.x());
    EXPECT_EQ(field("itemY")->value(), c.expected.y());
}

// Each coordinate goes to the nearest multiple of its step. The halfway values 15, 25, 35 and 45
// go to 20, 20, 40 and 40. -4 snaps to 0, and 10 on a step of 7 goes to 7. A step of 0 leaves x as
// dropped, at 13, while y still snaps to 30.
INSTANTIATE_TEST_SUITE_P(
    Grid, PreviewDragTest,
    ::testing::Values(DragCase{true, 10, 10, {15, 44}, {20, 40}}, DragCase{true, 10, 10, {25, 46}, {20, 50}},
                      DragCase{true, 10, 10, {35, 45}, {40, 40}}, DragCase{true, 10, 10, {-4, 26}, {0, 30}},
                      DragCase{true, 7, 10, {10, 30}, {7, 30}}, DragCase{true, 0, 10, {13, 27}, {13, 30}},
                      // Off the applet and unsnapped: kept as dropped.
                      DragCase{false, 10, 10, {-30, 140}, {-30, 140}}));

TEST_F(PreviewTest, ShiftDragOfSelectedButtonUnselectsAndStillMovesIt)
{
    QTest::mouseClick(view(0), Qt::LeftButton, Qt::NoModifier, centre(0));
    QTest::mouseClick(view(2), Qt::LeftButton, Qt::ShiftModifier, centre(2));
    // The Shift-drag unselects slot 2 and still moves it by 12, 3. Its top-left goes from (5, 65)
    // to (17, 68), and state 3 follows.
    drag(2, QPoint(20, 10), QPoint(12, 3), Qt::ShiftModifier);
    EXPECT_EQ(form->selectionList, QStringList({"0"}));
    EXPECT_FALSE(panel(2).selected());
    EXPECT_EQ(panel(2, 3).Left(), 17);
    EXPECT_EQ(panel(2, 3).Top(), 68);
}

TEST_F(PreviewTest, DraggingAnOpaqueButtonRebuildsNoCacheWhileItMoves)
{
    // The design is filled up to MaxButtons, so the drag runs over a full preview.
    for (int i = 4; i < TTazuForm::MaxButtons; ++i)
        document->createButton();
    QTest::mouseClick(view(1), Qt::LeftButton, Qt::NoModifier, centre(1));
    // One grab paints every view, so all caches exist before counting starts.
    preview->grab();

    TButtonView* v = view(1);
    const QPoint start = v->pos() + QPoint(30, 10);
    send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The first small move starts the drag. The counter is read after it, so only the later moves
    // are counted.
    send(v, QEvent::MouseMove, start + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
    preview->grab();
    const int before = preview->cacheRebuilds();
    for (int step = 2; step < 60; step += 3) {
        send(v, QEvent::MouseMove, start + QPoint(step, step), Qt::NoButton, Qt::LeftButton);
        preview->grab();
    }
    send(v, QEvent::MouseButtonRelease, start + QPoint(59, 59), Qt::LeftButton, Qt::NoButton);
    preview->grab();
    // No cache was rebuilt during the moves or the release. State 2 moved the full 59, to 5 + 59.
    EXPECT_EQ(preview->cacheRebuilds(), before);
    EXPECT_EQ(panel(1, 2).Left(), 5 + 59);
}

struct EdgeCase {
    int x;
    bool leftEdge;
};

class PreviewEdgeTest : public PreviewTest, public ::testing::WithParamInterface<EdgeCase> {};

// On an 8-pixel-wide button the side margins overlap; the left test comes first.
TEST_P(PreviewEdgeTest, NarrowButtonResizesByTheMatchingSide)
{
    const EdgeCase c = GetParam();
    // Slot 0 becomes 8 pixels wide at left 20, too narrow for separate left and right margins.
    document->setBounds(0, QRect(20, 10, 8, 30));
    TButtonView* v = view(0);
    const QPoint at = v->pos() + QPoint(c.x, 15);
    send(v, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    send(v, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(v, QEvent::MouseMove, at + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);
    send(v, QEvent::MouseButtonRelease, at + QPoint(3, 0), Qt::LeftButton, Qt::NoButton);

    // A drag by 3 on the left edge moves that edge: left 23, width 5. On the right edge, the width
    // grows from 8 to 11.
    const QRect expected = c.leftEdge ? QRect(23, 10, 5, 30) : QRect(20, 10, 11, 30);
    for (int s = 1; s <= 3; ++s) {
        const TTazuPanel& p = panel(0, s);
        EXPECT_EQ(QRect(p.Left(), p.Top(), p.Width(), p.Height()), expected) << "x " << c.x << " state " << s;
    }
    EXPECT_TRUE(form->selectionList.isEmpty()) << "resizing selects nothing";
}

// Offsets 0 and 4 count as the left edge, and 5 and 7 as the right.
INSTANTIATE_TEST_SUITE_P(Margins, PreviewEdgeTest,
                         ::testing::Values(EdgeCase{0, true}, EdgeCase{4, true}, EdgeCase{5, false},
                                           EdgeCase{7, false}));

TEST_F(PreviewTest, ResizingTheWindowResizesTheAppletAndRepaintsTransparentButtons)
{
    QList<TChange> changes;
    QObject::connect(document.get(), &TDocument::changed, [&](const TChange& c) { changes << c; });
    // paintTarget makes slot 2 transparent without recording an edit.
    setUp(2, 1).SettransparentBk(true);
    preview->grab();
    document->setModified(false);
    // A cache key changes when a picture is rebuilt, so comparing keys tells which caches were
    // rebuilt.
    const qint64 transparentCache = panel(2, 1).paintCache.cacheKey();
    const qint64 opaqueCache = panel(1, 1).paintCache.cacheKey();

    preview->resize(200, 150);
    QApplication::processEvents();
    preview->grab();
    EXPECT_EQ(form->ClientWidth(), 200);
    EXPECT_EQ(form->ClientHeight(), 150);
    // Width and height together make a single change, and it names ClientWidth.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(changes[0].touches(TFormProperty::ClientWidth));
    EXPECT_TRUE(form->modified());
    EXPECT_NE(panel(2, 1).paintCache.cacheKey(), transparentCache)
        << "the transparent state is rendered again";
    // The opaque button's picture does not depend on the applet size, so its cache is kept.
    EXPECT_EQ(panel(1, 1).paintCache.cacheKey(), opaqueCache);

    // The other way round: the document's size reaches the window without coming back.
    changes.clear();
    // setClientSize resizes the window, and the resulting resize event brings no second change
    // back.
    document->setClientSize(90, 60);
    EXPECT_EQ(preview->size(), QSize(90, 60));
    EXPECT_EQ(changes.size(), 1);
}

// The preview follows the document whoever changes it: created, deleted and moved buttons, and
// a transparent button's backdrop while it moves.
TEST_F(PreviewTest, FollowsTheDocument)
{
    const int slot = document->createButton();
    ASSERT_NE(preview->view(slot, 1), nullptr);
    // The new button goes under slot 3, whose bottom is 95 + 30 = 125.
    EXPECT_EQ(preview->view(slot, 1)->geometry(), QRect(5, 125, 95, 30));
    document->setButton(slot, 1, TPanelProperty::Left, TPropertyValue::of(30));
    EXPECT_EQ(preview->view(slot, 1)->x(), 30);
    // With only state 2 shown, the state 1 view is hidden and the state 2 view is visible.
    document->setEditStates({false, true, false});
    EXPECT_FALSE(preview->view(slot, 1)->isVisibleTo(preview.get()));
    EXPECT_TRUE(preview->view(slot, 2)->isVisibleTo(preview.get()));
    document->deleteButton(slot);
    // Deleting the button removes its views.
    EXPECT_EQ(preview->view(slot, 1), nullptr);

    setUp(1, 1).SettransparentBk(true);
    document->setEditStates({true, false, false});
    preview->grab();
    // Slot 1 is now transparent and is the only state shown. During the drag, its cache key
    // changes because it is drawn over a different backdrop.
    const qint64 before = panel(1, 1).paintCache.cacheKey();
    TButtonView* v = view(1);
    const QPoint start = v->pos() + QPoint(30, 10);
    send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(v, QEvent::MouseMove, start + QPoint(7, 3), Qt::NoButton, Qt::LeftButton);
    preview->grab();
    EXPECT_NE(panel(1, 1).paintCache.cacheKey(), before)
        << "the backdrop under the new place, during the drag";
    send(v, QEvent::MouseButtonRelease, start + QPoint(7, 3), Qt::LeftButton, Qt::NoButton);
}

TEST_F(PreviewTest, DeleteKeyAsksForTheDeleteCommand)
{
    int asked = 0;
    QObject::connect(preview.get(), &TPreviewWindow::deleteRequested, [&] { ++asked; });
    // A plain A asks for nothing; only Delete emits deleteRequested.
    QTest::keyClick(preview.get(), Qt::Key_A);
    QTest::keyClick(preview.get(), Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
}

TEST_F(PreviewTest, FirstMouseMoveOpensThePreviewHelpTopicOnce)
{
    QList<int> topics;
    // The help handler records each topic asked for, and it is cleared again before the checks.
    setHelpHandler([&](int topic) { topics << topic; });
    // The stored hint flag is reset, so this counts as the first use.
    TFirstUseHint::setValue(QString::fromLatin1(ShowedPreviewHint), QStringLiteral("false"));
    send(preview.get(), QEvent::MouseMove, QPoint(101, 5), Qt::NoButton, Qt::NoButton);
    send(view(0), QEvent::MouseMove, QPoint(50, 20), Qt::NoButton, Qt::NoButton);
    send(preview.get(), QEvent::MouseMove, QPoint(102, 5), Qt::NoButton, Qt::NoButton);
    setHelpHandler({});
    // Three moves, over the background, then a button, then the background again, open the topic
    // only once. The flag is then stored as true.
    EXPECT_EQ(topics, QList<int>({48}));
    EXPECT_EQ(TFirstUseHint::value(QString::fromLatin1(ShowedPreviewHint)), QStringLiteral("true"));
}

struct KeyCase {
    bool grid;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QPoint by;
};

class PreviewKeyTest : public PreviewTest, public ::testing::WithParamInterface<KeyCase> {};

// The arrow keys move the selected buttons (every state) by a pixel, with Shift by the grid step
// or 10 pixels when the grid is off; nudges do not snap.
TEST_P(PreviewKeyTest, ArrowKeysMoveTheSelectedButtons)
{
    const KeyCase c = GetParam();
    // The grid step is 7 by 9. Shift moves by the step when the grid is on, and by 10 when it is
    // off.
    document->setGrid(c.grid, 7, 9);
    document->setSelection({"1", "3"});
    document->setModified(false);
    QTest::keyClick(preview.get(), c.key, c.modifiers);
    // Slots 1 and 3 start at 5, 5 + 30 * slot: (5, 35) and (5, 95).
    for (int slot : {1, 3})
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(QPoint(panel(slot, s).Left(), panel(slot, s).Top()),
                      QPoint(5, 5 + 30 * slot) + c.by)
                << "slot " << slot << " state " << s;
    // Slot 0 is not selected and does not move.
    EXPECT_EQ(QPoint(panel(0).Left(), panel(0).Top()), QPoint(5, 5));
    EXPECT_TRUE(form->modified());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PreviewKeyTest,
    ::testing::Values(KeyCase{false, Qt::Key_Left, Qt::NoModifier, {-1, 0}},
                      KeyCase{false, Qt::Key_Down, Qt::NoModifier, {0, 1}},
                      KeyCase{false, Qt::Key_Right, Qt::ShiftModifier, {10, 0}},
                      KeyCase{false, Qt::Key_Up, Qt::ShiftModifier, {0, -10}},
                      KeyCase{true, Qt::Key_Right, Qt::ShiftModifier, {7, 0}},
                      KeyCase{true, Qt::Key_Down, Qt::ShiftModifier, {0, 9}},
                      KeyCase{true, Qt::Key_Right, Qt::NoModifier, {1, 0}}));

TEST_F(PreviewTest, KeysSelectAllClearAndAskToDelete)
{
    document->setModified(false);
    // Ctrl+A selects all four buttons in slot order, and Escape clears them. An arrow key with
    // nothing selected moves nothing and leaves the flag clear.
    QTest::keyClick(preview.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->selectionList, QStringList({"0", "1", "2", "3"}));
    QTest::keyClick(preview.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->selectionList.isEmpty());
    QTest::keyClick(preview.get(), Qt::Key_Left);
    EXPECT_EQ(panel(0).Left(), 5) << "nothing selected, nothing moves";
    EXPECT_FALSE(form->modified());
}

// A drag on the background selects the buttons the band touches; with Ctrl it adds to them.
TEST_F(PreviewTest, TheRubberBandSelectsWhatItTouches)
{
    // Slot 3 starts selected, to show that a plain band drops it.
    document->setSelection({"3"});
    // From the background right of the buttons over the lower part of button 0 and into button 1.
    send(preview.get(), QEvent::MouseButtonPress, QPoint(102, 20), Qt::LeftButton, Qt::LeftButton);
    // The band from (102, 20) to (60, 40) spans x 60 to 102 and y 20 to 40. It touches slot 0 (y 5
    // to 35) and slot 1 (y 35 to 65), and the selection follows while the band is still being
    // dragged.
    send(preview.get(), QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(form->selectionList, QStringList({"0", "1"})) << "a plain band replaces the selection";
    send(preview.get(), QEvent::MouseButtonRelease, QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->selectionList, QStringList({"0", "1"}));

    // With Ctrl, the band from (102, 100) to (90, 128) reaches slot 3 (y 95 to 125) and adds it to
    // the two already selected.
    send(preview.get(), QEvent::MouseButtonPress, QPoint(102, 100), Qt::LeftButton, Qt::LeftButton,
         Qt::ControlModifier);
    send(preview.get(), QEvent::MouseMove, QPoint(90, 128), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    send(preview.get(), QEvent::MouseButtonRelease, QPoint(90, 128), Qt::LeftButton, Qt::NoButton,
         Qt::ControlModifier);
    EXPECT_EQ(form->selectionList, QStringList({"0", "1", "3"})) << "with Ctrl it adds";

    // A click on the background without moving still clears it.
    send(preview.get(), QEvent::MouseButtonPress, QPoint(102, 100), Qt::LeftButton, Qt::LeftButton);
    send(preview.get(), QEvent::MouseButtonRelease, QPoint(102, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(form->selectionList.isEmpty());
}

// Dragging one of several selected buttons moves them all, keeping their offsets; the one under
// the pointer snaps to the grid while it moves, not only when it is dropped.
TEST_F(PreviewTest, ADragOfASelectedButtonMovesTheSelectionAndSnapsLive)
{
    document->setGrid(true, 10, 10);
    // Slot 2 is moved to (33, 70), giving it an offset of 28, 65 from slot 0.
    document->setBounds(2, QRect(33, 70, 95, 30));
    document->setSelection({"0", "2"});
    TButtonView* v = view(0);
    const QPoint start = v->pos() + QPoint(20, 10);
    send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(v, QEvent::MouseMove, start + QPoint(13, 24), Qt::NoButton, Qt::LeftButton);
    // Button 0 from (5, 5) by (13, 24) is (18, 29): snapped (20, 30), so everything moves (15, 25).
    EXPECT_EQ(QPoint(panel(0).Left(), panel(0).Top()), QPoint(20, 30)) << "snapped during the drag";
    // Slot 2 keeps its offset and moves by the same 15, 25, to (48, 95), in state 3 as well.
    EXPECT_EQ(QPoint(panel(2, 3).Left(), panel(2, 3).Top()), QPoint(48, 95));
    // The second move takes slot 0 to 5 + 36 = 41, which snaps to 40. The whole move becomes 35,
    // 25, so slot 2 ends at (68, 95).
    send(v, QEvent::MouseMove, start + QPoint(36, 24), Qt::NoButton, Qt::LeftButton);
    send(v, QEvent::MouseButtonRelease, start + QPoint(36, 24), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QPoint(panel(0).Left(), panel(0).Top()), QPoint(40, 30));
    EXPECT_EQ(QPoint(panel(2).Left(), panel(2).Top()), QPoint(68, 95)) << "the offset is kept";
    EXPECT_EQ(QPoint(panel(1).Left(), panel(1).Top()), QPoint(5, 35));
    EXPECT_EQ(form->selectionList, QStringList({"0", "2"}));
}

// A click may wobble: a press and release a pixel apart move nothing and select as a click does.
TEST_F(PreviewTest, AClickWithAWobbleMovesNothing)
{
    document->setSelection({"0", "1"});
    document->setModified(false);
    TButtonView* v = view(1);
    const QPoint start = v->pos() + QPoint(20, 10);
    send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    send(v, QEvent::MouseMove, start + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    // Both the move and the release are within one pixel of the press.
    send(v, QEvent::MouseButtonRelease, start + QPoint(1, 1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QPoint(panel(1).Left(), panel(1).Top()), QPoint(5, 35));
    EXPECT_EQ(form->selectionList, QStringList{"1"}) << "a plain click selects the one button";
    // Nothing moved, so nothing counts as an unsaved change.
    EXPECT_FALSE(form->modified());
}

// Moving twenty selected opaque buttons over a full design only moves pictures already made.
TEST_F(PreviewTest, DraggingTwentySelectedButtonsRebuildsNoCache)
{
    for (int i = 4; i < TTazuForm::MaxButtons; ++i)
        document->createButton();
    QStringList twenty;
    for (int slot = 0; slot < 20; ++slot)
        twenty << QString::number(slot);
    document->setSelection(twenty);
    // 99 buttons stacked 30 apart reach 5 + 98 * 30 + 30 = 2975, so a 3000-high window shows every
    // one.
    preview->resize(600, 3000);
    preview->grab();
    TButtonView* v = view(3);
    const QPoint start = v->pos() + QPoint(30, 10);
    send(v, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The counter is read after the press and before any move.
    const int before = preview->cacheRebuilds();
    for (int step = 12; step < 90; step += 7) {
        send(v, QEvent::MouseMove, start + QPoint(step, step / 2), Qt::NoButton, Qt::LeftButton);
        preview->grab();
    }
    send(v, QEvent::MouseButtonRelease, start + QPoint(89, 44), Qt::LeftButton, Qt::NoButton);
    preview->grab();
    EXPECT_EQ(preview->cacheRebuilds(), before);
    // Slot 19 moved the final 89 along x in state 2. Slot 20 is not selected and stays at 5.
    EXPECT_EQ(panel(19, 2).Left(), 5 + 89);
    EXPECT_EQ(panel(20).Left(), 5) << "unselected buttons stay";
}

TEST_F(PreviewTest, TheStatusLineSaysWhereAButtonIsAndWhenItLeftTheApplet)
{
    QStringList lines;
    QObject::connect(preview.get(), &TPreviewWindow::statusMessage, [&](const QString& t) { lines << t; });
    drag(2, QPoint(20, 10), QPoint(15, 0));
    ASSERT_FALSE(lines.isEmpty());
    // A drag by 15 reports the caption, the new position 20, 65 and the size 95 x 30.
    EXPECT_EQ(lines.last(), QStringLiteral("Button 3: 20, 65  95 x 30"));
    // A second drag by 300 puts the left edge at 320, beyond the 105-wide applet. The status line
    // says so, and the button stays where it was dropped.
    drag(2, QPoint(20, 10), QPoint(300, 0));
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("Button 3 lies outside the applet"))) << qPrintable(lines.last());
    EXPECT_EQ(panel(2).Left(), 320) << "kept where it was dropped";
    // The arrow keys bring it back.
    QTest::keyClick(preview.get(), Qt::Key_Left, Qt::ShiftModifier);
    // Shift+Left with the grid off moves the button by 10, from 320 to 310.
    EXPECT_EQ(panel(2).Left(), 310);
}

} // namespace

namespace {

// The first pixel where two pictures differ, for a readable failure.
QString firstDifference(const QImage& a, const QImage& b)
{
    // Different sizes are reported before any pixel is read, because the scan below uses the first
    // image's size for both.
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    // Scans row by row and stops at the first differing pixel, printing both values as eight
    // zero-padded hex digits.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    // An empty string means the images match, and the tests compare it with QString().
    return {};
}

} // namespace

TEST_F(PreviewTest, AtTwoDevicePixelsPerPixelTheViewsShowTheSharpPictures)
{
    // Slot 0 is selected and slot 1 is made transparent, so the check covers a selected button and
    // a transparent one.
    QTest::mouseClick(view(0), Qt::LeftButton, Qt::NoModifier, centre(0));
    setUp(1).SettransparentBk(true);
    constexpr int scale = 2;
    auto renderAt = [](QWidget* widget, QWidget::RenderFlags flags) {
        // The image is twice the widget size with a device pixel ratio of 2, so the widget paints
        // at two device pixels per pixel. It is filled black first, and converting to RGB32 drops
        // the alpha before comparing.
        QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        widget->render(&image, QPoint(), QRegion(), flags);
        return image.convertToFormat(QImage::Format_RGB32);
    };
    TTazuForm& target = document->paintTarget();
    // The applet picture drawn from the paint target at scale 2 is what the window background must
    // match pixel for pixel.
    const QImage applet = scaledAppletPicture(target, scale);
    EXPECT_EQ(firstDifference(renderAt(preview.get(), QWidget::DrawWindowBackground),
                              applet.convertToFormat(QImage::Format_RGB32)),
              QString());
    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        const QImage shown = renderAt(view(slot), QWidget::DrawWindowBackground);
        // Each view must match its button drawn at scale 2 over that applet picture.
        const QImage sharp = scaledButtonPicture(setUp(slot), applet, scale, true).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(firstDifference(shown, sharp), QString());
        // Not the one-pixel picture grown: the caption is drawn at the device's resolution.
        EXPECT_NE(shown, scaleUp(panel(slot).paintCache, scale).convertToFormat(QImage::Format_RGB32));
    }
}
