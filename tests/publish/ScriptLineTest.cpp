/*
 * Checks the setting that puts the SCRIPT line loading tazubutton.js after the applet's closing
 * tag in BuildHtml's fragment. setAppendScriptLine stores the value in the settings store,
 * resetAppendScriptLine drops any override and reads the stored value again, true when nothing is
 * stored, and overrideAppendScriptLine sets it without storing. A global environment switches it
 * off for every test of the program; this fixture points the settings at a temporary file and
 * reloads before each test, then switches it off again.
 */
#include "publish/ScriptLine.h"
#include "document/NewApplet.h"
#include "platform/AppGlobals.h"
#include "platform/SettingsStore.h"
#include "publish/HtmlFragment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every fragment test of this program runs with the script line off, so that the fragment is
// the applet's alone; the tests below turn it on where they need it.
class ScriptLineOffEnvironment : public ::testing::Environment {
public:
    void SetUp() override { overrideAppendScriptLine(false); }
};
const auto* const scriptLineOff = ::testing::AddGlobalTestEnvironment(new ScriptLineOffEnvironment);

class ScriptLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousSettings = qgetenv("QUELLMARK_SETTINGS");
        qputenv("QUELLMARK_SETTINGS", dir.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
        // Drops the global override so each test starts from the stored value, here none, which
        // reads as on.
        resetAppendScriptLine();
    }
    void TearDown() override
    {
        qputenv("QUELLMARK_SETTINGS", previousSettings);
        overrideAppendScriptLine(false);
    }

    QTemporaryDir dir;
    QByteArray previousSettings;
};

TEST_F(ScriptLine, OnByDefaultAndAppendedAfterTheClosingTag)
{
    EXPECT_TRUE(appendScriptLine());
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->SetaltHTML(QStringLiteral("No Java here."));
    const QStringList with = BuildHtml(*form);
    overrideAppendScriptLine(false);
    const QStringList without = BuildHtml(*form);

    // The setting adds one line at the end and leaves every earlier line of the fragment
    // unchanged.
    ASSERT_EQ(with.size(), without.size() + 1);
    EXPECT_EQ(with.mid(0, without.size()), without);
    EXPECT_EQ(without.last(), "</APPLET>");
    EXPECT_EQ(with.last(), "<SCRIPT SRC=\"tazubutton.js\"></SCRIPT>");
}

TEST_F(ScriptLine, KeptInTheSettingsStore)
{
    setAppendScriptLine(false);
    resetAppendScriptLine();
    EXPECT_FALSE(appendScriptLine());
    {
        // The stored value is an integer 0 under the advancedWindow key path.
        const TSettingsStore store;
        EXPECT_EQ(store.readInteger(TSettingsStore::keyPath(QStringLiteral("advancedWindow")),
                                    QStringLiteral("appendScriptLine")),
                  0);
    }
    setAppendScriptLine(true);
    resetAppendScriptLine();
    EXPECT_TRUE(appendScriptLine());
}

TEST_F(ScriptLine, OverrideIsNotStored)
{
    overrideAppendScriptLine(false);
    EXPECT_FALSE(appendScriptLine());
    resetAppendScriptLine();
    EXPECT_TRUE(appendScriptLine());
}

} // namespace
