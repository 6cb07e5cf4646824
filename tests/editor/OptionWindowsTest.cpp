#include "document/NewApplet.h"
#include "editor/AdvancedWindow.h"
#include "editor/GridWindow.h"
#include "editor/PreviewWindow.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/ScriptedPrompts.h"
#include "publish/HtmlFragment.h"
#include "publish/ScriptLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OptionWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        updatingControls = false;
        form = StartupDocument();
        form->Setmodified(false);
        preview = std::make_unique<TPreviewWindow>(*form);
    }

    TScriptedPrompts prompts;
    std::unique_ptr<TTazuForm> form;
    std::unique_ptr<TPreviewWindow> preview;
};

TEST_F(OptionWindowsTest, GridWindowWritesGridWithoutMarkingModified)
{
    TgridWindow grid(*preview);
    grid.show();
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("Alignment Grid"));
    EXPECT_FALSE(grid.gridCheck->isChecked());
    EXPECT_FALSE(grid.eGridWidth->isEnabled());
    EXPECT_EQ(grid.eGridWidth->value(), 10);
    EXPECT_EQ(grid.eGridWidth->minimumLimit(), 1);
    EXPECT_EQ(grid.eGridHeight->maximumLimit(), 1000);

    grid.gridCheck->click();
    EXPECT_TRUE(form->grid());
    EXPECT_TRUE(grid.eGridHeight->isEnabled());
    EXPECT_TRUE(form->modif()) << "the dots show at once";
    grid.eGridWidth->setValue(7);
    grid.eGridHeight->setValue(12);
    EXPECT_EQ(form->gridX(), 7);
    EXPECT_EQ(form->gridY(), 12);
    EXPECT_FALSE(form->modified());

    {
        UpdatingControlsGuard guard;
        grid.eGridWidth->setValue(30);
    }
    EXPECT_EQ(form->gridX(), 7) << "filling the field writes nothing back";
}

TEST_F(OptionWindowsTest, GridWindowFillsFromTheDocument)
{
    form->Setgrid(true);
    form->SetgridX(25);
    form->SetgridY(4);
    TgridWindow grid(*preview);
    grid.updateGridWindow();
    EXPECT_TRUE(grid.gridCheck->isChecked());
    EXPECT_TRUE(grid.eGridWidth->isEnabled());
    EXPECT_EQ(grid.eGridWidth->value(), 25);
    EXPECT_EQ(grid.eGridHeight->value(), 4);
    EXPECT_EQ(form->gridX(), 25);
}

TEST_F(OptionWindowsTest, AdvancedWindowShowsDefaultsAndLeavesFlagWhenUntouched)
{
    {
        TAdvancedWindow window(*form);
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Advanced Options"));
        EXPECT_EQ(window.eLoadText->text(), QStringLiteral("Loading..."));
        EXPECT_TRUE(window.altHtmlBox->toPlainText().isEmpty());
        window.close();
    }
    EXPECT_FALSE(form->modified());
}

TEST_F(OptionWindowsTest, AdvancedWindowStoresTextsAsTypedAndMarksModified)
{
    TAdvancedWindow window(*form);
    window.show();
    window.eLoadText->clear();
    EXPECT_TRUE(form->modified());
    EXPECT_TRUE(form->loadText().isEmpty());
    QTest::keyClicks(window.eLoadText, QStringLiteral("Wait | \"~\""));
    EXPECT_EQ(form->loadText(), QStringLiteral("Wait | \"~\""));
    QTest::keyClicks(window.altHtmlBox, QStringLiteral("<b>x|y</b>"));
    QTest::keyClick(window.altHtmlBox, Qt::Key_Return);
    EXPECT_EQ(form->altHTML(), QStringLiteral("<b>x|y</b>"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << "no character checks here";
}

TEST_F(OptionWindowsTest, AdvancedMenuScriptBoxSwitchesTheScriptLineWithoutTouchingTheDesign)
{
    overrideAppendScriptLine(true);
    TAdvancedWindow window(*form);
    window.show();
    EXPECT_TRUE(window.chkMenuScript->isChecked());
    EXPECT_EQ(BuildHtml(*form).constLast(), QString::fromLatin1(MenuScriptLine));

    window.chkMenuScript->click();
    EXPECT_FALSE(appendScriptLine());
    EXPECT_EQ(BuildHtml(*form).constLast(), QStringLiteral("</APPLET>"));
    resetAppendScriptLine();
    EXPECT_FALSE(appendScriptLine()) << "the choice is kept in the settings store";

    window.chkMenuScript->click();
    resetAppendScriptLine();
    EXPECT_TRUE(appendScriptLine());
    EXPECT_FALSE(form->modified());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OptionWindowsTest, AdvancedColourButtonsMarkModifiedEvenWhenCancelled)
{
    TAdvancedWindow window(*form);
    window.show();
    window.bLoadBkColor->click();
    EXPECT_TRUE(form->modified());
    EXPECT_EQ(form->loadBkColor(), 0x000000u);
    EXPECT_EQ(prompts.colorPresets, QList<TColor>({0x000000}));

    prompts.colors.enqueue(0x123456);
    window.bLoadFontColor->click();
    EXPECT_EQ(form->loadFontColor(), 0x123456u);
}

} // namespace
