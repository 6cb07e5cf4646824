#include "shell/MainWindow.h"
#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"
#include "shell/Application.h"
#include "shell/DocumentHost.h"
#include "shell/GeneralTab.h"
#include "shell/HtmlTab.h"
#include "shell/WindowSettings.h"
#include "tests/shell/DesignerFixture.h"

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
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "shell/ButtonListTab.h"

namespace {

class DesignerTest : public DesignerFixture {
protected:
    TGeneralTab& general() { return main().generalTab(); }
    TTazuPanel& panel(int slot, int state = 1) { return *form().panel(state, slot); }
};

TEST_F(DesignerTest, StartsWithFourButtonsOnAModifiedApplet)
{
    ASSERT_EQ(form().buttonOrder, QStringList({"0", "1", "2", "3"}));
    QListWidget* list = main().buttonsTab().ItemListBox;
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panel(i).itemName(), QStringLiteral("Button %1").arg(i + 1));
        EXPECT_EQ(list->item(i)->text(), QStringLiteral("Button %1").arg(i + 1));
    }
    EXPECT_EQ(form().ClientWidth(), 105);
    EXPECT_EQ(form().ClientHeight(), 130);
    EXPECT_EQ(general().eAppletWidth->value(), 105);
    EXPECT_EQ(general().eAppletHeight->value(), 130);
    EXPECT_TRUE(form().modified());
    EXPECT_FALSE(updatingControls);
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Quellmark"));
    EXPECT_EQ(main().host().preview().windowTitle(), QStringLiteral("Applet Preview"));
    EXPECT_LE(main().width(), 1366);
    EXPECT_LE(main().height(), 768);
}

struct CloseCase {
    bool modified;
    QList<TPrompts::Answer> answers;
    bool closes;
    int saves;
};

class CloseQueryTest : public DesignerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQueryTest, AsksTheSaveQuestionOnlyWhenModified)
{
    const CloseCase c = GetParam();
    int saves = 0;
    main().saveApplet = [&] { ++saves; };
    form().Setmodified(c.modified);
    for (auto a : c.answers)
        prompts.answers.enqueue(a);
    EXPECT_EQ(main().FormCloseQuery(), c.closes);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(prompts.messages,
              c.modified ? QStringList({QString::fromLatin1(SaveChangesQuestion)}) : QStringList());
    EXPECT_EQ(form().buttonCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQueryTest,
                         ::testing::Values(CloseCase{true, {TPrompts::Answer::Cancel}, false, 0},
                                           CloseCase{true, {TPrompts::Answer::No}, true, 0},
                                           CloseCase{true, {TPrompts::Answer::Yes}, true, 1},
                                           CloseCase{false, {}, true, 0}));

struct HandlerCase {
    const char* name;
    std::function<void(TGeneralTab&)> change;
    std::function<bool(const TTazuForm&)> written;
};

class GeneralHandlerTest : public DesignerTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(GeneralHandlerTest, WritesMarksModifiedAndRepaintsTransparentButtons)
{
    const HandlerCase c = GetParam();
    panel(2, 1).SettransparentBk(true);
    panel(2, 1).Setmodified(false);
    panel(1, 1).Setmodified(false);
    form().Setmodified(false);

    {
        // Filling the controls writes nothing.
        UpdatingControlsGuard guard;
        c.change(general());
    }
    EXPECT_FALSE(c.written(form())) << c.name;
    EXPECT_FALSE(form().modified()) << c.name;
    general().UpDateGeneralWindow();

    c.change(general());
    EXPECT_TRUE(c.written(form())) << c.name;
    EXPECT_TRUE(form().modified()) << c.name;
    EXPECT_TRUE(panel(2, 1).modified()) << c.name << ": transparent state repainted";
    EXPECT_FALSE(panel(1, 1).modified()) << c.name << ": opaque state untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, GeneralHandlerTest,
    ::testing::Values(HandlerCase{"width", [](TGeneralTab& t) { t.eAppletWidth->setValue(150); },
                                  [](const TTazuForm& f) { return f.ClientWidth() == 150; }},
                      HandlerCase{"height", [](TGeneralTab& t) { t.eAppletHeight->setValue(60); },
                                  [](const TTazuForm& f) { return f.ClientHeight() == 60; }},
                      HandlerCase{"border width", [](TGeneralTab& t) { t.eBorderWidth->setValue(7); },
                                  [](const TTazuForm& f) { return f.borderWidth() == 7; }},
                      HandlerCase{"shading", [](TGeneralTab& t) { t.eBorderShading->setValue(100); },
                                  [](const TTazuForm& f) { return f.borderShading() == 100; }},
                      HandlerCase{"image x", [](TGeneralTab& t) { t.eImageX->setValue(-20); },
                                  [](const TTazuForm& f) { return f.imageX() == -20; }},
                      HandlerCase{"image y", [](TGeneralTab& t) { t.eImageY->setValue(33); },
                                  [](const TTazuForm& f) { return f.imageY() == 33; }},
                      HandlerCase{"image alignment",
                                  [](TGeneralTab& t) { t.cImageAlign->setCurrentIndex(4); },
                                  [](const TTazuForm& f) { return f.imageStyle() == 4; }},
                      HandlerCase{"gradient", [](TGeneralTab& t) { t.chkGradient->setChecked(true); },
                                  [](const TTazuForm& f) { return f.fade(); }},
                      HandlerCase{"border style", [](TGeneralTab& t) { t.cBorderStyle->setCurrentIndex(3); },
                                  [](const TTazuForm& f) { return f.bdrStyle() == 2 && !f.raised(); }},
                      HandlerCase{"image",
                                  [](TGeneralTab& t) { t.eBkImage->setText(QStringLiteral("none.gif")); },
                                  [](const TTazuForm& f) {
                                      return f.imageName() == QLatin1String("none.gif") &&
                                             f.imagePath() == QLatin1String("none.gif");
                                  }}));

TEST_F(DesignerTest, EmptySpinTextAndRefusedImageNameChangeNothing)
{
    form().Setmodified(false);
    general().eBorderWidth->findChild<QLineEdit*>()->clear();
    EXPECT_EQ(form().borderWidth(), 4);
    EXPECT_FALSE(form().modified());

    general().eBkImage->setText(QStringLiteral("a|b.gif"));
    EXPECT_TRUE(form().imageName().isEmpty());
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(prompts.messages, QStringList({QString::fromLatin1(CharacterMessage2)}));
}

struct BorderCase {
    int index;
    int bdrStyle;
    bool raised;
    bool shading;
};

class BorderStyleTest : public DesignerTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderStyleTest, ComboMapsToStyleAndEnablesShadingForBumps)
{
    const BorderCase c = GetParam();
    general().cBorderStyle->setCurrentIndex(c.index == 0 ? 5 : 0);
    general().cBorderStyle->setCurrentIndex(c.index);
    EXPECT_EQ(form().bdrStyle(), c.bdrStyle);
    EXPECT_EQ(form().raised(), c.raised);
    EXPECT_EQ(general().eBorderShading->isEnabled(), c.shading);
    general().UpDateGeneralWindow();
    EXPECT_EQ(general().cBorderStyle->currentIndex(), c.index);
    EXPECT_EQ(general().eBorderShading->isEnabled(), c.shading);
}

INSTANTIATE_TEST_SUITE_P(Items, BorderStyleTest,
                         ::testing::Values(BorderCase{0, 1, true, false}, BorderCase{1, 1, false, false},
                                           BorderCase{2, 2, true, false}, BorderCase{3, 2, false, false},
                                           BorderCase{4, 3, true, true}, BorderCase{5, 3, false, true}));

TEST_F(DesignerTest, CancellingTheColourDialogKeepsColourAndFlag)
{
    form().Setmodified(false);
    general().bBkColor->click();
    EXPECT_EQ(form().bkColor(), 0x000000u);
    EXPECT_FALSE(form().modified());
    EXPECT_EQ(prompts.colorPresets, QList<TColor>({0x000000}));

    prompts.colors.enqueue(0x00FF80);
    general().bBorderColor->click();
    EXPECT_EQ(form().borderColor(), 0x00FF80u);
    EXPECT_TRUE(form().modified());
}

TEST_F(DesignerTest, ImageAlignmentAndGradientEnableTheirControls)
{
    general().cImageAlign->setCurrentIndex(0);
    EXPECT_TRUE(general().eImageX->isEnabled());
    EXPECT_TRUE(general().eImageY->isEnabled());
    general().cImageAlign->setCurrentIndex(5);
    EXPECT_FALSE(general().eImageX->isEnabled());
    general().chkGradient->setChecked(true);
    EXPECT_TRUE(general().bGradientColor->isEnabled());
    general().chkGradient->setChecked(false);
    EXPECT_FALSE(general().bGradientColor->isEnabled());
}

struct LayoutCase {
    int index;
    int border;
    QList<QPoint> positions; // of slots 0, 2, 3 after slot 1 was deleted
    QSize client;
};

class LayoutTest : public DesignerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, LaysOutTheRemainingButtonsWithoutAGap)
{
    const LayoutCase c = GetParam();
    general().eBorderWidth->setValue(c.border);
    panel(3).SetWidth(50);
    panel(3).SetHeight(44);
    form().DeleteItem(1);
    main().buttonsTab().fill();
    general().ComboBox1->setCurrentIndex(c.index);
    const int order[] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(QPoint(panel(order[i], s).Left(), panel(order[i], s).Top()), c.positions[i])
                << "slot " << order[i] << " state " << s;
    EXPECT_EQ(QSize(form().ClientWidth(), form().ClientHeight()), c.client);
    EXPECT_EQ(general().eAppletWidth->value(), c.client.width());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Widths 95, 95, 50 and heights 30, 30, 44 (slot 3 state 1 is resized alone).
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{1, 0, {{0, 0}, {95, 0}, {190, 0}}, {241, 45}},
                                           LayoutCase{1, 4, {{4, 4}, {99, 4}, {194, 4}}, {249, 53}},
                                           LayoutCase{2, 4, {{4, 4}, {4, 34}, {4, 64}}, {104, 113}}));

TEST_F(DesignerTest, FreeLayoutShowsItsMessageOnceAndOnlyWithButtons)
{
    general().ComboBox1->setCurrentIndex(1);
    general().ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.value(0).startsWith(QLatin1String("You can now drag buttons")));

    main().host().NewApplet();
    prompts.messages.clear();
    general().ComboBox1->setCurrentIndex(2);
    general().ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(DesignerTest, DraggingAboveASpinEditRaisesItsValue)
{
    TSpinEdit* width = general().eAppletWidth;
    main().show();
    QWidget* target = width->findChild<QLineEdit*>();
    auto send = [&](QEvent::Type type, QPoint inWidth, Qt::MouseButtons buttons) {
        const QPoint local = target->mapFrom(width, inWidth);
        QMouseEvent e(type, local, target->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(5, -30), Qt::LeftButton);
    EXPECT_EQ(width->value(), 135);
    EXPECT_EQ(form().ClientWidth(), 135);
    send(QEvent::MouseMove, QPoint(5, width->height() + 20), Qt::LeftButton);
    EXPECT_EQ(width->value(), 85);
    send(QEvent::MouseMove, QPoint(5, -20000), Qt::LeftButton);
    EXPECT_EQ(width->value(), 10000);
    send(QEvent::MouseButtonRelease, QPoint(5, -20000), Qt::NoButton);
}

TEST_F(DesignerTest, TypedValuesApplyAtOnceAndAreClampedOnLeavingTheField)
{
    TSpinEdit* field = general().eBorderWidth;
    QLineEdit* text = field->findChild<QLineEdit*>();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("2000x"));
    EXPECT_EQ(form().borderWidth(), 2000) << "letters are refused, the typed number applies";
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(field, &leave);
    EXPECT_EQ(field->value(), 1000);
    EXPECT_EQ(form().borderWidth(), 1000);
}

TEST_F(DesignerTest, StoredGridSettingsReachTheDocumentAtStart)
{
    TgridWindow stored(main().host().preview(), &main());
    WindowSettings::restoreGridValues(stored, TSettingsStore());
    const bool checked = stored.gridCheck->isChecked();
    const int width = stored.eGridWidth->value();
    const int height = stored.eGridHeight->value();

    TgridWindow changed(main().host().preview(), &main());
    changed.gridCheck->setChecked(!checked);
    changed.eGridWidth->setValue(width + 7);
    changed.eGridHeight->setValue(height + 11);
    {
        TSettingsStore store;
        WindowSettings::saveGridWindow(changed, store);
    }
    TApplication next;
    next.startUp({});
    const TTazuForm& started = next.mainWindow().host().form();
    EXPECT_EQ(started.grid(), !checked);
    EXPECT_EQ(started.gridX(), width + 7);
    EXPECT_EQ(started.gridY(), height + 11);

    TSettingsStore store;
    WindowSettings::saveGridWindow(stored, store);
}

TEST_F(DesignerTest, HtmlTabBuiltOnFirstShowingIsShownAndFilled)
{
    // The page builds its controls only when it first comes on screen.
    main().show();
    main().tabs().setCurrentIndex(main().tabs().count() - 1);
    ASSERT_EQ(main().tabs().tabText(main().tabs().currentIndex()), QStringLiteral("HTML"));
    THtmlTab* html = qobject_cast<THtmlTab*>(main().tabs().currentWidget());
    ASSERT_NE(html, nullptr);
    ASSERT_NE(html->htmlBox, nullptr);
    EXPECT_TRUE(html->htmlBox->isVisible());
    EXPECT_TRUE(html->bCopyHtml->isVisible());
    EXPECT_GT(html->htmlBox->width(), 0);
    EXPECT_EQ(html->htmlBox->toPlainText(), BuildHtml(form()).join(QLatin1Char('\n')));
}

TEST_F(DesignerTest, HtmlTabFillsOnShowingAndCopiesWithCrLf)
{
    THtmlTab& html = main().htmlTab();
    EXPECT_TRUE(html.htmlBox->toPlainText().isEmpty());
    main().tabs().setCurrentWidget(&html);
    const QStringList expected = BuildHtml(form());
    EXPECT_EQ(html.htmlBox->toPlainText(), expected.join(QLatin1Char('\n')));
    EXPECT_TRUE(html.htmlBox->isReadOnly());

    general().eBorderWidth->setValue(9);
    html.bCopyHtml->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), BuildHtml(form()).join(QStringLiteral("\r\n")));
    EXPECT_TRUE(html.htmlBox->toPlainText().contains(QLatin1String("\"BORDER\"  VALUE=\"9|")));
}

} // namespace
