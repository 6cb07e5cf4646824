/*
 * Drives the grid window and the advanced options window through their controls, and checks what
 * each writes into the shared document. The fixture opens the start-up design with its unsaved
 * flag cleared. It keeps a read-only pointer to the document's form, so each test can tell whether
 * a control marked unsaved changes or only a stale picture. The scripted prompts object records
 * the messages shown, and it answers colour prompts from a queue.
 */
#include "document/Document.h"
#include "document/NewApplet.h"
#include "editor/AdvancedWindow.h"
#include "editor/GridWindow.h"
#include "editor/SpinEdit.h"
#include "platform/ScriptedPrompts.h"
#include "publish/HtmlFragment.h"
#include "publish/ScriptLine.h"
#include "tests/support/Controls.h"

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
        auto made = StartupDocument();
        // StartupDocument comes marked as modified, so the flag is cleared here. Later checks can
        // then tell which action set it.
        made->Setmodified(false);
        document = std::make_unique<TDocument>(std::move(made));
        form = &document->form();
    }

    TScriptedPrompts prompts;
    std::unique_ptr<TDocument> document;
    const TTazuForm* form = nullptr;
};

TEST_F(OptionWindowsTest, GridWindowWritesGridWithoutMarkingModified)
{
    // The window opens with the grid off, the size fields disabled, a step of 10 and limits from 1
    // to 1000.
    TgridWindow grid(*document);
    grid.show();
    auto* check = control<QCheckBox>(grid, "gridCheck");
    auto* width = control<TSpinEdit>(grid, "gridWidth");
    auto* height = control<TSpinEdit>(grid, "gridHeight");
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("Alignment Grid"));
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(width->isEnabled());
    EXPECT_EQ(width->value(), 10);
    EXPECT_EQ(width->minimumLimit(), 1);
    EXPECT_EQ(height->maximumLimit(), 1000);

    // Checking the box turns the grid on, enables the size fields and marks the background stale.
    // No grid setting counts as an unsaved change.
    check->click();
    EXPECT_TRUE(form->grid());
    EXPECT_TRUE(height->isEnabled());
    EXPECT_TRUE(form->modif()) << "the dots show at once";
    width->setValue(7);
    height->setValue(12);
    EXPECT_EQ(form->gridX(), 7);
    EXPECT_EQ(form->gridY(), 12);
    EXPECT_FALSE(form->modified());
}

TEST_F(OptionWindowsTest, GridWindowFollowsTheDocument)
{
    // A window built after setGrid starts from those values, with the box checked and the fields
    // enabled.
    document->setGrid(true, 25, 4);
    TgridWindow grid(*document);
    EXPECT_TRUE(control<QCheckBox>(grid, "gridCheck")->isChecked());
    EXPECT_TRUE(control<TSpinEdit>(grid, "gridWidth")->isEnabled());
    EXPECT_EQ(grid.gridWidth(), 25);
    EXPECT_EQ(grid.gridHeight(), 4);
    // Filling the fields writes nothing back.
    document->setGrid(false, 30, 4);
    // The open window follows the later setGrid: the box is cleared and the width shows 30. The
    // form keeps exactly what setGrid stored.
    EXPECT_FALSE(grid.gridOn());
    EXPECT_EQ(grid.gridWidth(), 30);
    EXPECT_EQ(form->gridX(), 30);
    EXPECT_FALSE(form->grid());
}

TEST_F(OptionWindowsTest, AdvancedWindowShowsDefaultsAndLeavesFlagWhenUntouched)
{
    {
        TAdvancedWindow window(*document);
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Advanced Options"));
        // The defaults are "Loading..." for the loading message and an empty alternate HTML.
        // Closing the window without edits leaves the flag clear.
        EXPECT_EQ(control<QLineEdit>(window, "loadText")->text(), QStringLiteral("Loading..."));
        EXPECT_TRUE(control<QPlainTextEdit>(window, "altHtml")->toPlainText().isEmpty());
        window.close();
    }
    EXPECT_FALSE(form->modified());
}

TEST_F(OptionWindowsTest, AdvancedWindowRefusesWhatWouldBreakTheLoadingMessageField)
{
    TAdvancedWindow window(*document);
    window.show();
    auto* loadText = control<QLineEdit>(window, "loadText");
    auto* altHtml = control<QPlainTextEdit>(window, "altHtml");
    // Clearing the field is an edit: it empties loadText and marks the form modified.
    loadText->clear();
    EXPECT_TRUE(form->modified());
    EXPECT_TRUE(form->loadText().isEmpty());

    // Typed one key at a time: what the document holds after each key, and whether it was refused.
    struct Key {
        QString typed;
        QString stored;
        bool refused;
    };
    // Each row gives a key, the stored text after it, and whether it was refused. '|' and '"' are
    // refused and never reach loadText. '~' and '!' are kept. The backspace after each refused key
    // leaves the stored text as it was.
    const Key keys[] = {
        {"W", "W", false},  {"~", "W~", false},  {"|", "W~", true},   {"\b", "W~", false},
        {"\"", "W~", true}, {"\b", "W~", false}, {"!", "W~!", false},
    };
    // A refused key shows exactly this message, the one for the value rule, and nothing else.
    const QString refusal = forbiddenCharacterMessage(TTextRule::Value);
    for (const Key& k : keys) {
        prompts.messages.clear();
        if (k.typed == "\b")
            QTest::keyClick(loadText, Qt::Key_Backspace);
        else
            QTest::keyClicks(loadText, k.typed);
        EXPECT_EQ(form->loadText(), k.stored) << qPrintable(k.typed);
        EXPECT_EQ(prompts.messages, k.refused ? QStringList{refusal} : QStringList()) << qPrintable(k.typed);
    }
    EXPECT_EQ(loadText->text(), QStringLiteral("W~!"));

    // The alternate HTML stands between tags, where these characters do no harm.
    prompts.messages.clear();
    // In the alternate HTML, '|', '"' and '~' are all kept, and nothing is refused.
    QTest::keyClicks(altHtml, QStringLiteral("<b title=\"x|y\">~</b>"));
    QTest::keyClick(altHtml, Qt::Key_Return);
    EXPECT_EQ(form->altHTML(), QStringLiteral("<b title=\"x|y\">~</b>"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OptionWindowsTest, AdvancedMenuScriptBoxSwitchesTheScriptLineWithoutTouchingTheDesign)
{
    // The script line is forced on for this window. After resetAppendScriptLine, the value is read
    // from the settings store, as the later checks show.
    overrideAppendScriptLine(true);
    TAdvancedWindow window(*document);
    window.show();
    auto* menuScript = control<QCheckBox>(window, "menuScript");
    EXPECT_TRUE(menuScript->isChecked());
    // With the box checked, the generated HTML ends with MenuScriptLine. With it cleared, the HTML
    // ends with the closing applet tag.
    EXPECT_EQ(BuildHtml(*form).constLast(), QString::fromLatin1(MenuScriptLine));

    menuScript->click();
    EXPECT_FALSE(appendScriptLine());
    EXPECT_EQ(BuildHtml(*form).constLast(), QStringLiteral("</APPLET>"));
    resetAppendScriptLine();
    EXPECT_FALSE(appendScriptLine()) << "the choice is kept in the settings store";

    // A second click turns the stored setting back on. Neither click marks the design.
    menuScript->click();
    resetAppendScriptLine();
    EXPECT_TRUE(appendScriptLine());
    EXPECT_FALSE(form->modified());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(OptionWindowsTest, AdvancedColourButtonsChangeTheColourOnlyWhenChosen)
{
    TAdvancedWindow window(*document);
    window.show();
    // No colour is queued, so the colour prompt ends cancelled. It was offered the current black
    // as its preset.
    control<QPushButton>(window, "loadBkColor")->click();
    EXPECT_FALSE(form->modified()) << "a cancelled dialog changes nothing";
    EXPECT_EQ(form->loadBkColor(), 0x000000u);
    EXPECT_EQ(prompts.colorPresets, QList<TColor>({0x000000}));

    EXPECT_EQ(swatchColor(control<QPushButton>(window, "loadBkColor")), 0x000000u);
    EXPECT_EQ(swatchColor(control<QPushButton>(window, "loadFontColor")), 0xFFFFFFu);

    // The queued colour answers the next colour prompt, so the font colour changes and the form is
    // marked.
    prompts.colors.enqueue(0x123456);
    control<QPushButton>(window, "loadFontColor")->click();
    EXPECT_EQ(form->loadFontColor(), 0x123456u);
    EXPECT_TRUE(form->modified());
    // The button shows the colour chosen, and follows the document when it changes otherwise.
    EXPECT_EQ(swatchColor(control<QPushButton>(window, "loadFontColor")), 0x123456u);
    // A change made through the document, not through the button, still reaches the swatch.
    document->setApplet(TFormProperty::loadFontColor, TPropertyValue::of(TColor(0x00FF00)));
    EXPECT_EQ(swatchColor(control<QPushButton>(window, "loadFontColor")), 0x00FF00u);
}

} // namespace
