/*
 * Drives the designer's main window through DesignerFixture, whose scripted prompts return queued
 * answers, colours and file names and record each message. The tests cover the start-up state, the
 * close question, the General tab writing to the document, the border-style and layout mappings,
 * spin-edit dragging and clamping, stored grid settings, the HTML tab following changes, and the
 * properties window refilling only for its own button. SavedDesignTest saves a design with every
 * dependent control enabled. For each row of an edit table it reopens that file, applies one edit
 * and checks the modified flag and file bytes. It also checks that undo restores both file and
 * fragment and redo the edit, that viewing actions change nothing, and that commands dropping the
 * design ask to save.
 */
#include "shell/MainWindow.h"
#include "document/ProjectFileWriter.h"
#include "editor/AdvancedWindow.h"
#include "editor/ButtonView.h"
#include "editor/ColorSwatch.h"
#include "editor/EditHistory.h"
#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/PropertiesPage.h"
#include "editor/PropertiesWindow.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"
#include "shell/Application.h"
#include "shell/ButtonCommands.h"
#include "shell/ButtonListTab.h"
#include "shell/ButtonPopupMenu.h"
#include "shell/DocumentHost.h"
#include "shell/FileCommands.h"
#include "shell/GeneralTab.h"
#include "shell/HtmlTab.h"
#include "shell/WindowSettings.h"
#include "tests/shell/DesignerFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DesignerTest : public DesignerFixture {
public:
    TGeneralTab& general() { return main().generalTab(); }
    template <typename W> W* tab(const char* name) { return control<W>(general(), name); }
    // Note the order: this helper takes slot then state, while form().panel takes state then slot.
    // state defaults to 1.
    const TTazuPanel& panel(int slot, int state = 1) { return *form().panel(state, slot); }
};

TEST_F(DesignerTest, StartsWithFourButtonsOnAModifiedApplet)
{
    // A fresh designer lists slots "0" to "3" in that order, and the list widget shows one row per
    // slot.
    ASSERT_EQ(form().buttonOrder, QStringList({"0", "1", "2", "3"}));
    auto* list = control<QListWidget>(main().buttonsTab(), "buttonList");
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel(i).itemName(), QStringLiteral("Button %1").arg(i + 1));
        EXPECT_EQ(list->item(i)->text(), QStringLiteral("Button %1").arg(i + 1));
    }
    EXPECT_EQ(form().ClientWidth(), 105);
    EXPECT_EQ(form().ClientHeight(), 130);
    EXPECT_EQ(tab<TSpinEdit>("appletWidth")->value(), 105);
    EXPECT_EQ(tab<TSpinEdit>("appletHeight")->value(), 130);
    EXPECT_EQ(preview().size(), QSize(105, 130));
    // A new applet starts out modified, which the title's [*] marker and isWindowModified both
    // show.
    EXPECT_TRUE(form().modified());
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quellmark - Untitled[*]"));
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_EQ(preview().windowTitle(), QStringLiteral("Applet Preview"));
    // The main window must fit a 1366 by 768 screen.
    EXPECT_LE(main().width(), 1366);
    EXPECT_LE(main().height(), 768);
}

struct CloseCase {
    // Whether the design is modified when the close is asked.
    bool modified;
    // Queued answers to the save question, used in order.
    QList<TPrompts::Answer> answers;
    // The result FormCloseQuery must return.
    bool closes;
    // Whether the project file must exist afterwards.
    bool saved;
};

class CloseQueryTest : public DesignerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQueryTest, AsksTheSaveQuestionOnlyWhenModified)
{
    const CloseCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("closing.qmf"));
    document().setModified(c.modified);
    for (auto a : c.answers)
        prompts.answers.enqueue(a);
    // The file name is always queued but only taken when Yes leads to Save As on the untitled
    // design.
    prompts.files.enqueue(file);
    EXPECT_EQ(main().FormCloseQuery(), c.closes);
    EXPECT_EQ(QFile::exists(file), c.saved);
    QStringList expected;
    // The save question is asked only for a modified design; an unmodified one closes without any
    // message.
    if (c.modified)
        expected << QString::fromLatin1(SaveChangesQuestion);
    EXPECT_EQ(prompts.messages, expected);
    // FormCloseQuery only asks and saves, so all four buttons remain in every case.
    EXPECT_EQ(form().buttonCount(), 4);
}

// Cancel keeps the window; No closes without writing; Yes writes the file and closes; unmodified
// closes silently.
INSTANTIATE_TEST_SUITE_P(Answers, CloseQueryTest,
                         ::testing::Values(CloseCase{true, {TPrompts::Answer::Cancel}, false, false},
                                           CloseCase{true, {TPrompts::Answer::No}, true, false},
                                           CloseCase{true, {TPrompts::Answer::Yes}, true, true},
                                           CloseCase{false, {}, true, false}));

struct HandlerCase {
    const char* name;
    // Sets one General-tab control.
    std::function<void(TGeneralTab&)> change;
    // True when the form received that control's value.
    std::function<bool(const TTazuForm&)> written;
};

class GeneralHandlerTest : public DesignerTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(GeneralHandlerTest, WritesMarksModifiedAndRepaintsTransparentButtons)
{
    const HandlerCase c = GetParam();
    // Slot 2's first state is made transparent and the preview grabbed so every panel has been
    // painted. After setModified(false), neither panel below is marked, so any mark seen later
    // comes from the handler.
    setUp(2, 1).SettransparentBk(true);
    preview().grab();
    document().setModified(false);
    ASSERT_FALSE(panel(2, 1).modified());
    ASSERT_FALSE(panel(1, 1).modified());

    c.change(general());
    EXPECT_TRUE(c.written(form())) << c.name;
    EXPECT_TRUE(form().modified()) << c.name;
    // An applet-wide change marks the transparent panel for repaint and leaves the opaque panel in
    // slot 1 alone.
    EXPECT_TRUE(panel(2, 1).modified()) << c.name << ": transparent state repainted";
    EXPECT_FALSE(panel(1, 1).modified()) << c.name << ": opaque state untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, GeneralHandlerTest,
    ::testing::Values(
        HandlerCase{"width", [](TGeneralTab& t) { control<TSpinEdit>(t, "appletWidth")->setValue(150); },
                    [](const TTazuForm& f) { return f.ClientWidth() == 150; }},
        HandlerCase{"height", [](TGeneralTab& t) { control<TSpinEdit>(t, "appletHeight")->setValue(60); },
                    [](const TTazuForm& f) { return f.ClientHeight() == 60; }},
        HandlerCase{"border width", [](TGeneralTab& t) { control<TSpinEdit>(t, "borderWidth")->setValue(7); },
                    [](const TTazuForm& f) { return f.borderWidth() == 7; }},
        HandlerCase{"shading", [](TGeneralTab& t) { control<TSpinEdit>(t, "borderShading")->setValue(100); },
                    [](const TTazuForm& f) { return f.borderShading() == 100; }},
        HandlerCase{"image x", [](TGeneralTab& t) { control<TSpinEdit>(t, "imageX")->setValue(-20); },
                    [](const TTazuForm& f) { return f.imageX() == -20; }},
        HandlerCase{"image y", [](TGeneralTab& t) { control<TSpinEdit>(t, "imageY")->setValue(33); },
                    [](const TTazuForm& f) { return f.imageY() == 33; }},
        HandlerCase{"image alignment",
                    [](TGeneralTab& t) { control<QComboBox>(t, "imageAlign")->setCurrentIndex(4); },
                    [](const TTazuForm& f) { return f.imageStyle() == 4; }},
        HandlerCase{"gradient", [](TGeneralTab& t) { control<QCheckBox>(t, "gradient")->setChecked(true); },
                    [](const TTazuForm& f) { return f.fade(); }},
        HandlerCase{"border style",
                    [](TGeneralTab& t) { control<QComboBox>(t, "borderStyle")->setCurrentIndex(3); },
                    [](const TTazuForm& f) { return f.bdrStyle() == 2 && !f.raised(); }},
        HandlerCase{
            "image",
            [](TGeneralTab& t) { control<QLineEdit>(t, "bkImage")->setText(QStringLiteral("none.gif")); },
            [](const TTazuForm& f) {
                // A typed name that is accepted goes to both the name and the path unchanged.
                return f.imageName() == QLatin1String("none.gif") &&
                       f.imagePath() == QLatin1String("none.gif");
            }}));

// A new design fills the tab; filling writes nothing back.
TEST_F(DesignerTest, TheGeneralTabShowsANewDesignAndWritesNothingBack)
{
    // Every value set below differs from a new design's, so each control check proves the tab was
    // refilled.
    auto other = std::make_unique<TTazuForm>();
    other->SetborderWidth(9);
    // Style 3 not raised maps to combo index 5, by the pairing tested in BorderStyleTest: index =
    // (style − 1) × 2, plus 1 when sunken.
    other->SetbdrStyle(3);
    other->Setraised(false);
    // Image style 0 is the alignment that enables the image X and Y fields.
    other->SetimageStyle(0);
    other->SetimageX(-4);
    other->Setfade(true);
    other->SetClientSize(210, 70);
    other->Setmodified(false);
    QList<TChange> changes;
    // Every change the document announces is collected, so any write made while filling the tab
    // would show up as an extra entry.
    QObject::connect(&document(), &TDocument::changed, [&](const TChange& c) { changes << c; });
    document().replace(std::move(other));
    EXPECT_EQ(tab<TSpinEdit>("borderWidth")->value(), 9);
    EXPECT_EQ(tab<QComboBox>("borderStyle")->currentIndex(), 5);
    EXPECT_TRUE(tab<TSpinEdit>("borderShading")->isEnabled());
    EXPECT_EQ(tab<TSpinEdit>("imageX")->value(), -4);
    EXPECT_TRUE(tab<TSpinEdit>("imageX")->isEnabled());
    EXPECT_TRUE(tab<QPushButton>("fadeColor")->isEnabled());
    EXPECT_EQ(tab<TSpinEdit>("appletWidth")->value(), 210);
    EXPECT_EQ(changes.size(), 1) << "only the replacement was announced";
    // The replaced design keeps its clean flag: filling the controls marked nothing.
    EXPECT_FALSE(form().modified());
}

TEST_F(DesignerTest, EmptySpinTextAndRefusedImageNameChangeNothing)
{
    document().setModified(false);
    // An emptied spin field is not a value: the width stays 4 and the design stays clean.
    tab<TSpinEdit>("borderWidth")->findChild<QLineEdit*>()->clear();
    EXPECT_EQ(form().borderWidth(), 4);
    EXPECT_FALSE(form().modified());

    // A vertical bar is refused. The name stays empty, the design stays clean, and the one message
    // is ValueCharacterMessage.
    tab<QLineEdit>("bkImage")->setText(QStringLiteral("a|b.gif"));
    EXPECT_TRUE(form().imageName().isEmpty());
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(prompts.messages, QStringList({QString::fromLatin1(ValueCharacterMessage)}));
}

struct BorderCase {
    // Combo item chosen.
    int index;
    // Style the form must hold.
    int bdrStyle;
    // Raised flag the form must hold.
    bool raised;
    // Whether the shading field must be enabled.
    bool shading;
};

class BorderStyleTest : public DesignerTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderStyleTest, ComboMapsToStyleAndEnablesShadingForBumps)
{
    const BorderCase c = GetParam();
    auto* style = tab<QComboBox>("borderStyle");
    // The combo is first moved elsewhere (to 5 when the target is 0) so that selecting c.index is
    // a real change and fires the handler.
    style->setCurrentIndex(c.index == 0 ? 5 : 0);
    style->setCurrentIndex(c.index);
    EXPECT_EQ(form().bdrStyle(), c.bdrStyle);
    EXPECT_EQ(form().raised(), c.raised);
    EXPECT_EQ(tab<TSpinEdit>("borderShading")->isEnabled(), c.shading);
    // UpDateGeneralWindow refills from the form, so the same index and enabled state afterwards
    // prove the mapping also works back from style to item.
    general().UpDateGeneralWindow();
    EXPECT_EQ(style->currentIndex(), c.index);
    EXPECT_EQ(tab<TSpinEdit>("borderShading")->isEnabled(), c.shading);
}

// Items pair up as raised then sunken for styles 1, 2 and 3, and only style 3 (the bumps) enables
// shading.
INSTANTIATE_TEST_SUITE_P(Items, BorderStyleTest,
                         ::testing::Values(BorderCase{0, 1, true, false}, BorderCase{1, 1, false, false},
                                           BorderCase{2, 2, true, false}, BorderCase{3, 2, false, false},
                                           BorderCase{4, 3, true, true}, BorderCase{5, 3, false, true}));

TEST_F(DesignerTest, CancellingTheColourDialogKeepsColourAndFlag)
{
    document().setModified(false);
    // No colour is queued, so the dialog is cancelled and both the colour and the clean flag stay.
    tab<QPushButton>("bkColor")->click();
    EXPECT_EQ(form().bkColor(), 0x000000u);
    EXPECT_FALSE(form().modified());
    // The dialog was opened with the current colour, black, as its preset.
    EXPECT_EQ(prompts.colorPresets, QList<TColor>({0x000000}));

    // The next colour dialog returns this queued value.
    prompts.colors.enqueue(0x00FF80);
    const TColor before = form().borderColor();
    EXPECT_EQ(swatchColor(tab<QPushButton>("borderColor")), before);
    tab<QPushButton>("borderColor")->click();
    EXPECT_EQ(form().borderColor(), 0x00FF80u);
    EXPECT_TRUE(form().modified());
    EXPECT_EQ(swatchColor(tab<QPushButton>("borderColor")), TColor(0x00FF80))
        << "the button shows its colour";
    // Undo puts the old colour back on the swatch as well as in the form.
    main().undoAction->trigger();
    EXPECT_EQ(swatchColor(tab<QPushButton>("borderColor")), before);
}

TEST_F(DesignerTest, ImageAlignmentAndGradientEnableTheirControls)
{
    // Alignment item 0 is the free placement that uses X and Y; item 5 is not, so it disables
    // them.
    tab<QComboBox>("imageAlign")->setCurrentIndex(0);
    EXPECT_TRUE(tab<TSpinEdit>("imageX")->isEnabled());
    EXPECT_TRUE(tab<TSpinEdit>("imageY")->isEnabled());
    tab<QComboBox>("imageAlign")->setCurrentIndex(5);
    EXPECT_FALSE(tab<TSpinEdit>("imageX")->isEnabled());
    tab<QCheckBox>("gradient")->setChecked(true);
    EXPECT_TRUE(tab<QPushButton>("fadeColor")->isEnabled());
    tab<QCheckBox>("gradient")->setChecked(false);
    EXPECT_FALSE(tab<QPushButton>("fadeColor")->isEnabled());
}

struct LayoutCase {
    int index;
    int border;
    // Positions are checked in all three states.
    QList<QPoint> positions; // of slots 0, 2, 3 after slot 1 was deleted
    QSize client;
};

class LayoutTest : public DesignerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, LaysOutTheRemainingButtonsWithoutAGap)
{
    const LayoutCase c = GetParam();
    // The border is set first because the layout offsets every button by it.
    tab<TSpinEdit>("borderWidth")->setValue(c.border);
    setUp(3).SetWidth(50);
    setUp(3).SetHeight(44);
    // Deleting slot 1 leaves slots 0, 2 and 3, which the layout must pack with no hole.
    document().deleteButton(1);
    tab<QComboBox>("buttonLayout")->setCurrentIndex(c.index);
    const int order[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(QPoint(panel(order[i], s).Left(), panel(order[i], s).Top()), c.positions[i])
                << "slot " << order[i] << " state " << s;
    // The client size is border + packed extent + border + 1. E.g. horizontal with border 4: x
    // runs 4, 99, 194, width 194 + 50 + 4 + 1 = 249, height 4 + 44 + 4 + 1 = 53. Vertically: y
    // runs 4, 34, 64, height 64 + 44 + 4 + 1 = 113, width 4 + 95 + 4 + 1 = 104.
    EXPECT_EQ(QSize(form().ClientWidth(), form().ClientHeight()), c.client);
    EXPECT_EQ(tab<TSpinEdit>("appletWidth")->value(), c.client.width());
    EXPECT_EQ(preview().size(), c.client);
    // Laying out into a fixed layout shows no message.
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Widths 95, 95, 50 and heights 30, 30, 44 (slot 3 state 1 is resized alone).
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{1, 0, {{0, 0}, {95, 0}, {190, 0}}, {241, 45}},
                                           LayoutCase{1, 4, {{4, 4}, {99, 4}, {194, 4}}, {249, 53}},
                                           LayoutCase{2, 4, {{4, 4}, {4, 34}, {4, 64}}, {104, 113}}));

TEST_F(DesignerTest, FreeLayoutShowsItsMessageOnceAndOnlyWithButtons)
{
    auto* layout = tab<QComboBox>("buttonLayout");
    // Item 0 is the free layout; going there after item 1 shows its message once.
    layout->setCurrentIndex(1);
    layout->setCurrentIndex(0);
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.value(0).startsWith(QLatin1String("You can now drag buttons")));

    // After NewApplet, switching to the free layout again shows no message.
    main().host().NewApplet();
    prompts.messages.clear();
    layout->setCurrentIndex(2);
    layout->setCurrentIndex(0);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(DesignerTest, DraggingAboveASpinEditRaisesItsValue)
{
    TSpinEdit* width = tab<TSpinEdit>("appletWidth");
    main().show();
    QWidget* target = width->findChild<QLineEdit*>();
    auto send = [&](QEvent::Type type, QPoint inWidth, Qt::MouseButtons buttons) {
        // Points are given in the spin edit's coordinates and mapped into the inner line edit,
        // which is what receives the mouse.
        const QPoint local = target->mapFrom(width, inWidth);
        QMouseEvent e(type, local, target->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(5, -30), Qt::LeftButton);
    // The value follows the pointer's distance outside the field. 30 pixels above its top gives
    // 105 + 30 = 135, and the form takes the value at once.
    EXPECT_EQ(width->value(), 135);
    EXPECT_EQ(form().ClientWidth(), 135);
    send(QEvent::MouseMove, QPoint(5, width->height() + 20), Qt::LeftButton);
    // 20 pixels below its bottom gives 105 − 20 = 85.
    EXPECT_EQ(width->value(), 85);
    send(QEvent::MouseMove, QPoint(5, -20000), Qt::LeftButton);
    // Far above, the value stops at the field's maximum of 10000.
    EXPECT_EQ(width->value(), 10000);
    send(QEvent::MouseButtonRelease, QPoint(5, -20000), Qt::NoButton);
}

TEST_F(DesignerTest, TypedValuesApplyAtOnceAndAreClampedOnLeavingTheField)
{
    TSpinEdit* field = tab<TSpinEdit>("borderWidth");
    QLineEdit* text = field->findChild<QLineEdit*>();
    text->selectAll();
    // Ctrl-free typing after selectAll replaces the text; the trailing 'x' is refused by the
    // field.
    QTest::keyClicks(text, QStringLiteral("2000x"));
    // Out-of-range typing still applies while the field has focus.
    EXPECT_EQ(form().borderWidth(), 2000) << "letters are refused, the typed number applies";
    EXPECT_EQ(text->text(), QStringLiteral("2000")) << "the field is not filled back while typing";
    QFocusEvent leave(QEvent::FocusOut);
    // Losing focus clamps to the field's maximum, 1000, and writes that to the form too.
    QApplication::sendEvent(field, &leave);
    EXPECT_EQ(field->value(), 1000);
    EXPECT_EQ(form().borderWidth(), 1000);
}

TEST_F(DesignerTest, StoredGridSettingsReachTheDocumentAtStart)
{
    TDocument probe;
    // The values stored now are read first so the test can write different ones and put these back
    // at the end.
    WindowSettings::restoreGridValues(probe, TSettingsStore());
    const bool checked = probe.form().grid();
    const int width = probe.form().gridX();
    const int height = probe.form().gridY();

    auto saveGrid = [](bool on, int w, int h) {
        TDocument grid;
        grid.setGrid(on, w, h);
        TgridWindow window(grid);
        TSettingsStore store;
        WindowSettings::saveGridWindow(window, store);
    };
    // Adding 7 and 11 and flipping the check guarantee that the stored settings differ from
    // before.
    saveGrid(!checked, width + 7, height + 11);
    TApplication next;
    // A new application reading the store at start must hand the stored grid to its document.
    next.startUp({});
    const TTazuForm& started = next.mainWindow().document().form();
    EXPECT_EQ(started.grid(), !checked);
    EXPECT_EQ(started.gridX(), width + 7);
    EXPECT_EQ(started.gridY(), height + 11);
    // The original settings are stored again so the test leaves the store as it found it.
    saveGrid(checked, width, height);
}

TEST_F(DesignerTest, HtmlTabBuiltOnFirstShowingIsShownAndFilled)
{
    // The page builds its controls only when it first comes on screen.
    main().show();
    // HTML is the last tab.
    main().tabs().setCurrentIndex(main().tabs().count() - 1);
    ASSERT_EQ(main().tabs().tabText(main().tabs().currentIndex()), QStringLiteral("HTML"));
    THtmlTab* html = qobject_cast<THtmlTab*>(main().tabs().currentWidget());
    ASSERT_NE(html, nullptr);
    auto* box = control<QPlainTextEdit>(*html, "htmlBox");
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(control<QPushButton>(*html, "copyHtml")->isVisible());
    EXPECT_GT(box->width(), 0);
    // Once shown, the box already holds the fragment without any further change.
    EXPECT_EQ(box->toPlainText(), BuildHtml(form()).join(QLatin1Char('\n')));
}

TEST_F(DesignerTest, HtmlTabFillsOnShowingAndCopiesWithCrLf)
{
    THtmlTab& html = main().htmlTab();
    auto* box = control<QPlainTextEdit>(html, "htmlBox");
    // Before the tab is first shown, the box is still empty.
    EXPECT_TRUE(box->toPlainText().isEmpty());
    main().tabs().setCurrentWidget(&html);
    const QStringList expected = BuildHtml(form());
    EXPECT_EQ(box->toPlainText(), expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(box->isReadOnly());

    tab<TSpinEdit>("borderWidth")->setValue(9);
    control<QPushButton>(html, "copyHtml")->click();
    // The clipboard gets CRLF line ends, while the box joins lines with '\n'.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), BuildHtml(form()).join(QStringLiteral("\r\n")));
    // The border width set while the tab was shown is already in the box.
    EXPECT_TRUE(box->toPlainText().contains(QLatin1String("\"BORDER\"  VALUE=\"9|")));
}

// While the HTML tab is shown its fragment follows every change, from any window, and a new
// design; a hidden tab builds it when shown again.
TEST_F(DesignerTest, TheShownFragmentFollowsEveryChangeAndANewDesign)
{
    main().show();
    THtmlTab& html = main().htmlTab();
    main().tabs().setCurrentWidget(&html);
    auto* box = control<QPlainTextEdit>(html, "htmlBox");
    document().setButton(2, 1, TPanelProperty::Caption, TPropertyValue::of(QStringLiteral("Shop")));
    EXPECT_EQ(box->toPlainText(), BuildHtml(form()).join(QLatin1Char('\n')));
    // A button caption set on the document, not through this tab, shows in the box straight away.
    EXPECT_TRUE(box->toPlainText().contains(QLatin1String("|Shop ~ |")));
    main().host().NewApplet();
    EXPECT_EQ(box->toPlainText(), BuildHtml(form()).join(QLatin1Char('\n')));
    // A new design replaces the fragment entirely, so the old caption is gone.
    EXPECT_FALSE(box->toPlainText().contains(QLatin1String("Shop")));

    main().tabs().setCurrentIndex(0);
    // A button created while the tab is hidden appears once the tab is shown again.
    document().createButton();
    main().tabs().setCurrentWidget(&html);
    EXPECT_TRUE(box->toPlainText().contains(QLatin1String("<PARAM NAME=\"0\"")));
}

// The properties window fills itself again when the button it shows changes, from any window,
// and not when another button does.
TEST_F(DesignerTest, ThePropertiesWindowFollowsOnlyTheButtonItShows)
{
    document().setSelection({"1"});
    TPropertiesWindow& properties = main().host().properties();
    auto* x = control<TSpinEdit>(properties, "itemX");
    auto* caption = control<QPlainTextEdit>(*properties.page(1), "caption");
    // The properties window shows slot 1, whose X is 5.
    ASSERT_EQ(x->value(), 5);
    {
        // What the window shows now, without telling the document.
        QSignalBlocker quiet(x);
        // Blocked signals let the field show 777 without writing it, so a later refill is seen as
        // the value returning to 5.
        x->setValue(777);
    }
    document().setButton(2, 1, TPanelProperty::Left, TPropertyValue::of(60));
    document().setButton(0, 1, TPanelProperty::Caption, TPropertyValue::of(QStringLiteral("Other")));
    EXPECT_EQ(x->value(), 777) << "a change to another button does not refill the window";
    // A change to the shown button in another state still refills the window.
    document().setButton(1, 2, TPanelProperty::bkColor, TPropertyValue::of(0x0000FF));
    EXPECT_EQ(x->value(), 5) << "a change to the shown button refills it";

    // A drag in the preview shows in X and Y at once, not at the next fill.
    preview().show();
    TButtonView* view = preview().view(1, 1);
    const QPoint start = view->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, view->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    const QPoint to = start + QPoint(9, 4);
    QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    // Dragging by (9, 4) moves slot 1 from X 5 and Y 35 to 14 and 39 while the button is still
    // held.
    EXPECT_EQ(x->value(), 14);
    EXPECT_EQ(control<TSpinEdit>(properties, "itemY")->value(), 39);
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    // The drag left the caption field as it was.
    EXPECT_EQ(caption->toPlainText(), QStringLiteral("Button 2"));
}

// A design saved with every control of the windows enabled (a bump border, a gradient, a
// shadow, a highlight box, a free image), buttons 0 and 1 selected, and every edit the program
// offers tried on it in turn. The design is opened again from its file before each row.
class SavedDesignTest : public DesignerTest {
public:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("saved.qmf"));
        TDocument& d = document();
        // Style 3 (the bumps) enables shading, image style 0 enables the image X and Y, and fade
        // enables the fade colour, so every dependent control is live.
        d.setApplet(TFormProperty::bdrStyle, TPropertyValue::of(3));
        d.setApplet(TFormProperty::imageStyle, TPropertyValue::of(0));
        d.setApplet(TFormProperty::fade, TPropertyValue::of(true));
        d.setButton(1, 1, TPanelProperty::Left, TPropertyValue::of(40));
        d.setButton(1, 1, TPanelProperty::Top, TPropertyValue::of(60));
        // Shadow, highlight and free image placement are set for all four slots in all three
        // states, so every property-page control is enabled too.
        for (int slot = 0; slot < 4; ++slot)
            for (int s = 1; s <= 3; ++s) {
                d.setButton(slot, s, TPanelProperty::fontShadow, TPropertyValue::of(true));
                d.setButton(slot, s, TPanelProperty::showHighlight, TPropertyValue::of(true));
                d.setButton(slot, s, TPanelProperty::imageStyle, TPropertyValue::of(0));
            }
        // The queued path answers Save As, and a clean flag afterwards confirms the save went
        // through.
        prompts.files.enqueue(path);
        main().saveAsAction->trigger();
        ASSERT_FALSE(form().modified());
        // These bytes are what every row's result is compared with.
        saved = readTestFile(path);
        ASSERT_FALSE(saved.isEmpty());
        main().show();
        preview().show();
        // The preview must be on screen before mouse events are sent to its button views.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview()));
    }

    // Back to the saved design, buttons 0 and 1 selected, on the "On Load" page.
    void reopen()
    {
        // Reopening from the file gives each row the exact saved design, whatever the previous row
        // left.
        main().fileCommands().openProject(path);
        document().setSelection({"0", "1"});
        // Leftover messages, colours, files and answers are dropped so one row's queue cannot feed
        // the next.
        prompts.messages.clear();
        prompts.colors.clear();
        prompts.files.clear();
        prompts.answers.clear();
    }
    // The bytes a save would write now, made without touching the file.
    QByteArray current() { return projectFileBytes(form()); }

    TPropertiesWindow& properties()
    {
        TPropertiesWindow& w = main().host().properties();
        w.show();
        return w;
    }
    template <typename W> W* onPage(int state, const char* name)
    {
        TPropertiesWindow& w = properties();
        // Pages are indexed from 0 and states from 1, so state − 1 brings the control's page
        // forward before it is used.
        w.pages()->setCurrentIndex(state - 1);
        return control<W>(*w.page(state), name);
    }
    template <typename W> W* inWindow(const char* name) { return control<W>(properties(), name); }
    static void type(QWidget* field, const QString& text)
    {
        field->setFocus();
        // Ctrl+A selects the existing text so the typed keys replace it rather than adding to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        mouseAt(target, type, target->mapToGlobal(at), buttons);
    }
    // The pointer at a place on the screen, wherever the target has moved to meanwhile.
    void mouseAt(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
    {
        // The local point is worked out from the global one on every event, so a view that moved
        // during a drag still receives the pointer's true screen place.
        QMouseEvent e(type, target->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    void drag(int slot, QPoint from, QPoint by)
    {
        // The view is taken for the state the preview shows now. The hover move before the press
        // gives the view the pointer position it would have seen.
        TButtonView* v = preview().view(slot, form().shownState());
        mouse(v, QEvent::MouseMove, from, Qt::NoButton);
        mouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(v, QEvent::MouseMove, from + by, Qt::LeftButton);
        mouse(v, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }
    void withAdvancedWindow(const std::function<void(TAdvancedWindow&)>& use)
    {
        // The advanced window exists only for the call and is closed afterwards.
        TAdvancedWindow w(document());
        w.show();
        use(w);
        w.close();
    }

    struct Row {
        const char* name;
        std::function<void(SavedDesignTest&)> act;
    };
    void runTable(const std::vector<Row>& rows, bool modifies)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            reopen();
            ASSERT_FALSE(form().modified());
            row.act(*this);
            // Each row's edit must set the flag exactly when modifies is true, and the saved bytes
            // must change in the same case.
            EXPECT_EQ(form().modified(), modifies);
            if (modifies)
                EXPECT_NE(current(), saved) << "the file would change";
            else
                EXPECT_EQ(current(), saved) << "the file would stay as it is";
            // No row may bring up a message.
            EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.join('|'));
        }
    }

    QTemporaryDir dir;
    QString path;
    QByteArray saved;
};

// Every edit the program offers, each from the saved design with buttons 0 and 1 selected.
std::vector<SavedDesignTest::Row> everyEdit()
{
    using T = SavedDesignTest;
    using Row = SavedDesignTest::Row;
    // General-tab controls are found by object name on the main window's tab.
    const auto general = [](T& t, const char* name) { return control<QWidget>(t.main().generalTab(), name); };
    std::vector<Row> rows = {
        // The General tab.
        {"applet width", [=](T& t) { t.type(general(t, "appletWidth"), "150"); }},
        {"applet height", [=](T& t) { t.type(general(t, "appletHeight"), "90"); }},
        {"button layout",
         [=](T& t) { static_cast<QComboBox*>(general(t, "buttonLayout"))->setCurrentIndex(2); }},
        {"border width", [=](T& t) { t.type(general(t, "borderWidth"), "9"); }},
        {"border shading", [=](T& t) { t.type(general(t, "borderShading"), "40"); }},
        {"border style",
         [=](T& t) { static_cast<QComboBox*>(general(t, "borderStyle"))->setCurrentIndex(1); }},
        {"border colour",
         [=](T& t) {
             // The colour is queued before the click so the dialog returns it instead of being
             // cancelled.
             t.prompts.colors << 0x123456;
             static_cast<QPushButton*>(general(t, "borderColor"))->click();
         }},
        {"background image typed", [=](T& t) { t.type(general(t, "bkImage"), "pic.gif"); }},
        {"background image browsed",
         [=](T& t) {
             t.prompts.files << t.dir.filePath(QStringLiteral("pics/back.gif"));
             static_cast<QToolButton*>(general(t, "bkImageBrowse"))->click();
             // Browse records the dialog it opened; the record is cleared after use.
             t.prompts.dialogs.clear();
         }},
        {"image alignment",
         [=](T& t) { static_cast<QComboBox*>(general(t, "imageAlign"))->setCurrentIndex(4); }},
        {"image x", [=](T& t) { t.type(general(t, "imageX"), "12"); }},
        {"image y", [=](T& t) { t.type(general(t, "imageY"), "-3"); }},
        {"background colour",
         [=](T& t) {
             t.prompts.colors << 0x00FF00;
             static_cast<QPushButton*>(general(t, "bkColor"))->click();
         }},
        {"fade colour",
         [=](T& t) {
             t.prompts.colors << 0x00FF00;
             static_cast<QPushButton*>(general(t, "fadeColor"))->click();
         }},
        {"gradient", [=](T& t) { static_cast<QCheckBox*>(general(t, "gradient"))->click(); }},
        // The properties window, on the page of the state it writes.
        {"caption", [](T& t) { t.type(t.onPage<QPlainTextEdit>(2, "caption"), "Go"); }},
        {"font", [](T& t) { pick(t.onPage<QComboBox>(1, "fontName"), 0); }},
        {"font size", [](T& t) { pick(t.onPage<QComboBox>(3, "fontSize"), 0); }},
        {"bold", [](T& t) { t.onPage<QToolButton>(1, "bold")->click(); }},
        {"right aligned", [](T& t) { t.onPage<QToolButton>(2, "alignRight")->click(); }},
        {"font colour",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "fontColor")->click();
         }},
        {"shadow colour",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "shadowColor")->click();
         }},
        {"use shadow", [](T& t) { t.onPage<QCheckBox>(2, "useShadow")->click(); }},
        {"button image typed", [](T& t) { t.type(t.onPage<QLineEdit>(1, "imageName"), "b.gif"); }},
        {"button image browsed",
         [](T& t) {
             t.prompts.files << t.dir.filePath(QStringLiteral("pics/b.gif"));
             t.onPage<QToolButton>(1, "imageBrowse")->click();
         }},
        {"image placement", [](T& t) { pick(t.onPage<QComboBox>(1, "imageAlignment"), 5); }},
        {"button image x", [](T& t) { t.type(t.onPage<QWidget>(3, "imageX"), "7"); }},
        {"button image y", [](T& t) { t.type(t.onPage<QWidget>(3, "imageY"), "8"); }},
        {"button background",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "bkColor")->click();
         }},
        {"button fade colour",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "fadeColor")->click();
         }},
        {"gradient fill", [](T& t) { t.onPage<QCheckBox>(1, "gradientFill")->click(); }},
        {"transparent", [](T& t) { t.onPage<QCheckBox>(1, "transparent")->click(); }},
        {"button border width", [](T& t) { t.type(t.onPage<QWidget>(1, "borderWidth"), "5"); }},
        {"button shading", [](T& t) { t.type(t.onPage<QWidget>(1, "shading"), "50"); }},
        {"button border style", [](T& t) { pick(t.onPage<QComboBox>(2, "borderStyle"), 0); }},
        {"button border colour",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "borderColor")->click();
         }},
        {"highlight box", [](T& t) { t.onPage<QCheckBox>(1, "showHighlight")->click(); }},
        {"highlight colour",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(1, "highlightColor")->click();
         }},
        {"sound typed", [](T& t) { t.type(t.onPage<QLineEdit>(3, "sound"), "ping.au"); }},
        {"sound browsed",
         [](T& t) {
             t.prompts.files << t.dir.filePath(QStringLiteral("snd/ping.au"));
             t.onPage<QToolButton>(3, "soundBrowse")->click();
         }},
        {"width", [](T& t) { t.type(t.inWindow<QWidget>("itemWidth"), "120"); }},
        {"height", [](T& t) { t.type(t.inWindow<QWidget>("itemHeight"), "40"); }},
        {"x", [](T& t) { t.type(t.inWindow<QWidget>("itemX"), "30"); }},
        {"y", [](T& t) { t.type(t.inWindow<QWidget>("itemY"), "31"); }},
        {"hint", [](T& t) { t.type(t.onPage<QLineEdit>(2, "hintText"), "Tip"); }},
        {"hint font", [](T& t) { pick(t.onPage<QComboBox>(2, "hintFont"), 1); }},
        {"hint size", [](T& t) { pick(t.onPage<QComboBox>(2, "hintSize"), 0); }},
        {"hint style", [](T& t) { t.onPage<QToolButton>(2, "hintItalic")->click(); }},
        {"hint colours",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.onPage<QPushButton>(2, "hintBkColor")->click();
         }},
        {"status", [](T& t) { t.type(t.onPage<QLineEdit>(2, "status"), "Go there"); }},
        {"link", [](T& t) { t.type(t.onPage<QLineEdit>(3, "link"), "a.html"); }},
        {"target frame", [](T& t) { pick(t.onPage<QComboBox>(3, "targetFrame"), 2); }},
        // The advanced window.
        {"alternate HTML",
         [](T& t) {
             t.withAdvancedWindow([](TAdvancedWindow& w) {
                 QTest::keyClicks(control<QPlainTextEdit>(w, "altHtml"), QStringLiteral("<p>"));
             });
         }},
        {"loading message",
         [](T& t) {
             t.withAdvancedWindow([](TAdvancedWindow& w) {
                 QTest::keyClicks(control<QLineEdit>(w, "loadText"), QStringLiteral("!"));
             });
         }},
        {"loading colours",
         [](T& t) {
             t.prompts.colors << 0x0000FF;
             t.withAdvancedWindow(
                 [](TAdvancedWindow& w) { control<QPushButton>(w, "loadBkColor")->click(); });
         }},
        // The preview.
        {"drag", [](T& t) { t.drag(2, QPoint(40, 12), QPoint(13, 21)); }},
        {"edge resize", [](T& t) { t.drag(2, QPoint(93, 12), QPoint(20, 0)); }},
        {"applet resize", [](T& t) { t.preview().resize(160, 150); }},
        // The button commands.
        {"align left", [](T& t) { t.main().popupMenu().alignLeft->trigger(); }},
        {"align right", [](T& t) { t.main().popupMenu().alignRight->trigger(); }},
        {"align tops", [](T& t) { t.main().popupMenu().alignTops->trigger(); }},
        {"align bottoms", [](T& t) { t.main().popupMenu().alignBottoms->trigger(); }},
        {"new button", [](T& t) { t.main().popupMenu().newItem->trigger(); }},
        {"duplicate", [](T& t) { t.main().popupMenu().duplicateItem->trigger(); }},
        {"delete",
         [](T& t) {
             // Yes answers the delete confirmation. The recorded question is then cleared because
             // runTable requires no messages.
             t.prompts.answers << TPrompts::Answer::Yes;
             t.main().popupMenu().deleteItem->trigger();
             t.prompts.messages.clear();
         }},
        {"rename",
         [](T& t) {
             // Rename opens an in-place editor in the button list. Return commits the name, and
             // processEvents lets the editor close.
             t.main().popupMenu().renameItem->trigger();
             auto* list = control<QListWidget>(t.main().buttonsTab(), "buttonList");
             auto* editor = list->viewport()->findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr);
             editor->selectAll();
             QTest::keyClicks(editor, QStringLiteral("Home"));
             QTest::keyClick(editor, Qt::Key_Return);
             QApplication::processEvents();
         }},
        // The commands on several buttons, the keys, the clipboard and the order.
        {"nudge", [](T& t) { QTest::keyClick(&t.preview(), Qt::Key_Right, Qt::ShiftModifier); }},
        {"same width", [](T& t) { t.main().popupMenu().sameWidth->trigger(); }},
        {"same size", [](T& t) { t.main().popupMenu().sameSize->trigger(); }},
        {"space evenly down",
         [](T& t) {
             // Spacing evenly needs three buttons, so a third is selected for this row only.
             t.document().setSelection({"0", "1", "2"});
             t.main().popupMenu().spaceDown->trigger();
         }},
        {"move down", [](T& t) { t.main().popupMenu().moveDownItem->trigger(); }},
        {"move to bottom", [](T& t) { t.main().popupMenu().moveToBottomItem->trigger(); }},
        {"cut", [](T& t) { t.main().cutAction->trigger(); }},
        {"copy and paste",
         [](T& t) {
             t.main().copyAction->trigger();
             t.main().pasteAction->trigger();
         }},
        {"duplicate", [](T& t) { t.main().duplicateAction->trigger(); }},
    };
    return rows;
}

TEST_F(SavedDesignTest, EveryEditMarksTheDesignModifiedAndChangesTheFile)
{
    runTable(everyEdit(), true);
}

// Undo gives back exactly the saved design (its file and its fragment) and the clean state; redo
// gives back exactly the edited one.
TEST_F(SavedDesignTest, UndoOfEveryEditGivesBackTheSavedDesignAndRedoTheEdit)
{
    QUndoStack& history = main().host().history().stack();
    for (const Row& row : everyEdit()) {
        SCOPED_TRACE(row.name);
        reopen();
        // The saved fragment is taken before the edit so undo can be checked against it as well as
        // against the file bytes.
        const QStringList savedFragment = BuildHtml(form());
        row.act(*this);
        const QByteArray after = current();
        const QStringList afterFragment = BuildHtml(form());
        ASSERT_TRUE(history.canUndo());
        // The loop runs until nothing is left, since one row may push several commands; typed
        // values, for example, apply at each key.
        while (history.canUndo())
            main().undoAction->trigger();
        EXPECT_EQ(current(), saved);
        EXPECT_EQ(BuildHtml(form()), savedFragment);
        // Undoing back to the save point also returns the clean flag.
        EXPECT_FALSE(form().modified()) << "back at the saved design";
        while (history.canRedo())
            main().redoAction->trigger();
        EXPECT_EQ(current(), after);
        EXPECT_EQ(BuildHtml(form()), afterFragment);
        EXPECT_TRUE(form().modified());
        // Messages are cleared at the end of each row, because undo and redo are not meant to be
        // judged on them here.
        prompts.messages.clear();
    }
}

TEST_F(SavedDesignTest, LookingSelectingAndTheGridChangeNothing)
{
    std::vector<Row> rows = {
        {"clicks in the preview",
         [](SavedDesignTest& t) {
             QTest::mouseClick(t.preview().view(2, 1), Qt::LeftButton);
             QTest::mouseClick(t.preview().view(3, 1), Qt::LeftButton, Qt::ControlModifier);
             // A click near the applet's bottom-right corner of the preview.
             QTest::mouseClick(&t.preview(), Qt::LeftButton, Qt::NoModifier, QPoint(103, 128));
         }},
        {"a click with a wobble-free press and release",
         [](SavedDesignTest& t) { t.drag(2, QPoint(40, 12), QPoint(0, 0)); }},
        {"a drag that ends where it started",
         [](SavedDesignTest& t) {
             TButtonView* v = t.preview().view(2, 1);
             const QPoint start = v->mapToGlobal(QPoint(40, 12));
             t.mouseAt(v, QEvent::MouseButtonPress, start, Qt::LeftButton);
             t.mouseAt(v, QEvent::MouseMove, start + QPoint(12, 18), Qt::LeftButton);
             // During the drag, the design counts as modified.
             EXPECT_TRUE(t.form().modified()) << "while it is away";
             t.mouseAt(v, QEvent::MouseMove, start, Qt::LeftButton);
             // Once the button is back where it started, the design is clean again, so the flag
             // follows the content and not only the edit events.
             t.mouseAt(v, QEvent::MouseButtonRelease, start, Qt::NoButton);
         }},
        {"hovering over edges",
         [](SavedDesignTest& t) {
             TButtonView* v = t.preview().view(0, 1);
             // Hovering over edges may change the pointer but must not write anything.
             for (QPoint at : {QPoint(1, 1), QPoint(93, 15), QPoint(40, 28)})
                 t.mouse(v, QEvent::MouseMove, at, Qt::NoButton);
         }},
        {"the list's selection",
         [](SavedDesignTest& t) {
             auto* list = control<QListWidget>(t.main().buttonsTab(), "buttonList");
             list->item(3)->setSelected(true);
             list->item(0)->setSelected(false);
         }},
        {"the pages and apply-all",
         [](SavedDesignTest& t) {
             TPropertiesWindow& w = t.properties();
             w.pages()->setCurrentIndex(2);
             control<QCheckBox>(w, "applyAll")->click();
             // Apply-all is toggled twice, ending as it was.
             control<QCheckBox>(w, "applyAll")->click();
             w.pages()->setCurrentIndex(0);
         }},
        {"the grid",
         [](SavedDesignTest& t) {
             TgridWindow grid(t.document());
             grid.show();
             // Grid changes alter neither the file bytes nor the modified flag.
             control<QCheckBox>(grid, "gridCheck")->click();
             control<TSpinEdit>(grid, "gridWidth")->setValue(17);
             control<QCheckBox>(grid, "gridCheck")->click();
         }},
        {"opening and closing windows",
         [](SavedDesignTest& t) {
             t.properties().hide();
             t.withAdvancedWindow([](TAdvancedWindow&) {});
             // Emitting aboutToShow runs whatever the menu does before it opens, without opening
             // it.
             emit t.main().popupMenu().aboutToShow();
             t.main().tabs().setCurrentWidget(&t.main().htmlTab());
             control<QPushButton>(t.main().htmlTab(), "copyHtml")->click();
             t.main().tabs().setCurrentIndex(0);
         }},
        {"cancelled dialogs",
         [](SavedDesignTest& t) {
             // Nothing is queued, so every colour and file dialog here is cancelled.
             t.onPage<QPushButton>(1, "bkColor")->click();
             control<QPushButton>(t.main().generalTab(), "borderColor")->click();
             t.onPage<QToolButton>(1, "imageBrowse")->click();
             t.onPage<QToolButton>(1, "soundBrowse")->click();
             control<QToolButton>(t.main().generalTab(), "bkImageBrowse")->click();
             t.prompts.dialogs.clear();
         }},
        {"a value equal to the one held",
         [](SavedDesignTest& t) {
             // One button: with two that differ, the field is mixed and a typed value is a change.
             t.document().setSelection({"0"});
             // Both values typed here equal what the design holds already.
             t.type(t.inWindow<QWidget>("itemY"), "5");
             t.type(control<QWidget>(t.main().generalTab(), "borderWidth"), "4");
         }},
        {"an align that moves nothing",
         [](SavedDesignTest& t) {
             t.document().setSelection({"0"});
             // Aligning the tops of a single button moves nothing.
             t.main().popupMenu().alignTops->trigger();
         }},
    };
    runTable(rows, false);
}

// Every command that replaces the design, and closing, asks first once anything was edited.
TEST_F(SavedDesignTest, EveryCommandThatDropsTheDesignAsksToSaveAfterAnEdit)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New", [this] { main().newAppletAction->trigger(); }},
        {"Open", [this] { main().openAction->trigger(); }},
        {"template", [this] { main().templateActions[0]->trigger(); }},
        {"Reopen", [this] { main().fileCommands().reopenRecentFile(path); }},
        {"Exit", [this] { main().exitAction->trigger(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        reopen();
        // A drag edits the freshly reopened design so each command meets a modified design.
        drag(2, QPoint(40, 12), QPoint(13, 21));
        const QByteArray edited = current();
        // Cancel to the save question must stop each command, Exit included.
        prompts.answers << TPrompts::Answer::Cancel;
        command();
        // The save question is asked exactly once.
        EXPECT_EQ(prompts.messages, QStringList{QString::fromLatin1(SaveChangesQuestion)});
        EXPECT_EQ(current(), edited) << "Cancel keeps the design";
        EXPECT_TRUE(form().modified());
        // Even Exit leaves the main window open after Cancel.
        EXPECT_TRUE(main().isVisible());
    }
}

} // namespace
