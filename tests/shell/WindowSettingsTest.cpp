/*
 * Checks how window positions, grid values, the recent list, browser choices and first-use flags
 * are kept in the settings store and restored in a later run. The rules of restoredPosition and
 * saveWhenHidden are tested directly. The SettingsAcrossRuns fixture then redirects
 * QUELLMARK_SETTINGS and the program folder into a temporary directory, so start() and quit() can
 * model two runs of the designer that share one store. Each run installs the shared services and
 * builds a new main window, and closing that window writes the settings the next run reads.
 */
#include "shell/WindowSettings.h"

#include "browsers/BrowserWindow.h"
#include "document/TazuForm.h"
#include "editor/FirstUseHint.h"
#include "editor/GridWindow.h"
#include "editor/SpinEdit.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/ScriptedPrompts.h"
#include "platform/SettingsStore.h"
#include "shell/DocumentHost.h"
#include "shell/FileCommands.h"
#include "shell/MainWindow.h"
#include "shell/ProjectCommands.h"

#include "tests/shell/DesignerFixture.h"
#include "tests/support/Controls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using WindowSettings::TSavedPosition;

// One restore case: an optional saved position with the resolution it was saved under, and the
// point restoredPosition must return for a 1024 x 768 screen and a 200 x 100 window.
struct PositionCase {
    const char* what;
    std::optional<TSavedPosition> saved;
    QPoint expected;
};

TEST(WindowSettingsTest, RestoredPositionFollowsTheScreenRules)
{
    const QSize screen(1024, 768), window(200, 100);
    // Centred is ((1024 - 200) / 2, (768 - 100) / 2) = (412, 334). A point past the edge at the
    // same resolution comes back 20 pixels inside the far edges, at (1004, 748). A different
    // resolution keeps the point as saved, and negative coordinates become 0. With no resolution
    // saved, only the negative x is raised, and y = 2000 stays.
    const PositionCase cases[] = {
        {"nothing saved: centred", std::nullopt, {412, 334}},
        {"saved on this screen", TSavedPosition{300, 200, "1024x768"}, {300, 200}},
        {"beyond this screen's edge", TSavedPosition{2000, 900, "1024x768"}, {1004, 748}},
        {"another resolution keeps it", TSavedPosition{2000, 900, "1600x1200"}, {2000, 900}},
        {"negative becomes 0", TSavedPosition{-30, -5, "1024x768"}, {0, 0}},
        {"no resolution saved", TSavedPosition{-30, 2000, ""}, {0, 2000}},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(WindowSettings::restoredPosition(c.saved, screen, window), c.expected) << c.what;
    // Odd differences round toward zero.
    EXPECT_EQ(WindowSettings::restoredPosition(std::nullopt, QSize(801, 601), QSize(200, 100)),
              QPoint(300, 250));
}

TEST(WindowSettingsTest, SavesOncePerShowing)
{
    QWidget window;
    int saves = 0;
    // The callback runs once per showing. A second hide of a hidden window adds nothing, and close
    // after a new show counts as the second save.
    WindowSettings::saveWhenHidden(window, [&saves] { ++saves; });
    window.show();
    window.hide();
    window.hide();
    EXPECT_EQ(saves, 1);
    window.show();
    window.close();
    EXPECT_EQ(saves, 2);
}

// One "run" of the designer: a main window with the shell's services on a settings file of the
// test's own.
class SettingsAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous folder and variable are kept so TearDown can put them back for other tests.
        m_oldFolder = programFolder();
        m_oldSettings = qgetenv("QUELLMARK_SETTINGS");
        // The variable points at settings.ini in the test's own directory before any window
        // exists. Every run in one test therefore shares that store, which is absent unless the
        // test writes it first.
        qputenv("QUELLMARK_SETTINGS", settingsFile().toLocal8Bit());
        setProgramFolder(m_dir.path());
    }
    void TearDown() override
    {
        // The window goes first, while the test's folder and settings are still in force.
        m_main.reset();
        TFirstUseHint::setStore({}, {});
        setHelpHandler(nullptr);
        setProgramFolder(m_oldFolder);
        qputenv("QUELLMARK_SETTINGS", m_oldSettings);
    }

    QString settingsFile() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // The start of a run, as the program makes it.
    void start()
    {
        // Services are installed before the window is built, and grid values are restored into its
        // document as the program does at start. The help handler then records each topic
        // requested instead of opening help.
        installSharedServices();
        m_main = std::make_unique<TmainWindow>();
        m_commands = &m_main->fileCommands();
        WindowSettings::restoreGridValues(m_main->document(), TSettingsStore());
        setHelpHandler([this](int topic) { topics << topic; });
        m_main->show();
    }
    void quit()
    {
        // Clearing the modified flag lets close go ahead without asking about unsaved changes, so
        // close is expected to return true.
        m_main->document().setModified(false);
        EXPECT_TRUE(m_main->close());
        m_main.reset();
    }
    TBrowserWindow& browserWindow() const { return m_main->browserWindow(); }

    // The design saved by Save As at `name`.
    QString project(const QString& name)
    {
        // A scripted Save As: the queued path answers the file dialog, and the document's new name
        // is returned.
        TScriptedPrompts quiet;
        quiet.files.enqueue(m_dir.filePath(name));
        m_main->saveAsAction->trigger();
        return m_main->document().fileName();
    }

    QStringList reopenCaptions() const { return ::reopenCaptions(*m_main); }

    // Opens the grid window as the menu does and runs `use` on it while it is shown.
    void withGridWindow(const std::function<void(TgridWindow&)>& use)
    {
        bool ran = false;
        // openGridWindow shows the grid window modally, so the checks are queued to run inside its
        // event loop. They find the window as the active modal widget, and closing it lets
        // openGridWindow return. If the window is never found, ran stays false and the check below
        // reports it.
        QTimer::singleShot(0, [&] {
            auto* grid = qobject_cast<TgridWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(grid, nullptr);
            use(*grid);
            ran = true;
            grid->close();
        });
        m_main->openGridWindow();
        EXPECT_TRUE(ran);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TmainWindow> m_main;
    TFileCommands* m_commands = nullptr;
    QList<int> topics;
    QString m_oldFolder;
    QByteArray m_oldSettings;
};

TEST_F(SettingsAcrossRuns, EverythingKeptComesBackInTheNextRun)
{
    TScriptedPrompts prompts;
    const QStringList names{QStringLiteral("Firefox 115"), QStringLiteral("Web, \"classic\"")};
    // The chosen browser must still exist to come back.
    const QStringList paths{m_dir.filePath(QStringLiteral("firefox")),
                            m_dir.filePath(QStringLiteral("web, browser"))};
    // Empty files at both paths are enough for the browser choice to count as existing.
    for (const QString& path : paths)
        QFile(path).open(QIODevice::WriteOnly);
    QString kept, deleted;
    QPoint gridPlace;
    {
        start();
        // This call requests help topic 48 and sets the flag, so the same call in the second run
        // must not request it again.
        TFirstUseHint::showOnce(QLatin1String(ShowedPreviewHint), 48);
        kept = project(QStringLiteral("kept.qmf"));
        deleted = project(QStringLiteral("deleted.qmf"));
        browserWindow().setBrowserLists(names, paths);
        browserWindow().setBrowserChoice(paths[1]);
        browserWindow().show();
        browserWindow().hide();
        withGridWindow([&](TgridWindow& grid) {
            control<QCheckBox>(grid, "gridCheck")->setChecked(true);
            control<TSpinEdit>(grid, "gridWidth")->setValue(7);
            control<TSpinEdit>(grid, "gridHeight")->setValue(12);
            grid.move(123, 45);
            gridPlace = grid.pos();
        });
        quit();
    }
    EXPECT_EQ(topics, QList<int>{48});
    // Removing deleted.qmf between runs leaves only kept.qmf in the reopen menu, numbered "&1".
    QFile::remove(deleted);
    {
        start();
        // The flag holds: the topic does not open again.
        TFirstUseHint::showOnce(QLatin1String(ShowedPreviewHint), 48);
        EXPECT_EQ(topics, QList<int>{48});
        // The state hint was never shown, so its stored value reads as "false".
        EXPECT_EQ(TFirstUseHint::value(QLatin1String(ShowedStateHint)), QStringLiteral("false"));

        EXPECT_EQ(reopenCaptions(), QStringList{QStringLiteral("&1 kept.qmf")});
        EXPECT_EQ(browserWindow().browserNames(), names);
        EXPECT_EQ(browserWindow().browserPaths(), paths);
        EXPECT_EQ(browserWindow().browserChoice(), paths[1]);

        // The stored grid reached the document at the start, and stays for a new design.
        const TTazuForm& form = m_main->document().form();
        EXPECT_TRUE(form.grid());
        EXPECT_EQ(form.gridX(), 7);
        EXPECT_EQ(form.gridY(), 12);
        // A new applet keeps the restored grid rather than starting without one.
        m_main->newAppletAction->trigger();
        EXPECT_TRUE(m_main->document().form().grid());
        withGridWindow([&](TgridWindow& grid) {
            EXPECT_TRUE(grid.gridOn());
            EXPECT_EQ(grid.gridWidth(), 7);
            EXPECT_EQ(grid.gridHeight(), 12);
            EXPECT_EQ(grid.pos(), gridPlace);
        });
        quit();
    }
    // The store keeps the names and forms of the desktop version.
    TSettingsStore store(settingsFile());
    // The store is then read directly under the mainWindow and gridWindow keys. The flag is stored
    // as the text "true", and the recent list holds the full path of kept.qmf.
    const QString mainKey = TSettingsStore::keyPath(QStringLiteral("mainWindow"));
    EXPECT_EQ(store.readString(mainKey, QStringLiteral("Showed Preview Hint")), QStringLiteral("true"));
    EXPECT_EQ(store.readStringList(mainKey, QStringLiteral("MRUList")), QStringList{kept});
    EXPECT_TRUE(
        store.readString(TSettingsStore::keyPath(QStringLiteral("gridWindow")), QStringLiteral("ScreenRes")));
}

TEST_F(SettingsAcrossRuns, TenRecentFilesAreCutToNineWhenTheWindowCloses)
{
    TScriptedPrompts prompts;
    QStringList saved;
    start();
    // prepend puts each newer save first, matching the recent list's order. After ten saves the
    // store must hold the nine newest.
    for (int i = 0; i < 10; ++i)
        saved.prepend(project(QStringLiteral("p%1.qmf").arg(i)));
    quit();
    TSettingsStore store(settingsFile());
    EXPECT_EQ(store.readStringList(TSettingsStore::keyPath(QStringLiteral("mainWindow")),
                                   QStringLiteral("MRUList")),
              saved.mid(0, 9));
}

TEST_F(SettingsAcrossRuns, ACorruptStoreRestoresNothingAndIsKept)
{
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The store cannot parse these bytes. The run must start with no recent files and the
    // "default" browser, show no message, and leave a settings.ini.corrupt behind after quitting.
    f.write("[Software]\nKelvara\\Quellmark\\4\\mainWindow\\MRUList=@ByteArray(\x01\n"
            "\xff\xfe garbage without a value\n[unterminated\n");
    f.close();
    TScriptedPrompts prompts;
    start();
    EXPECT_TRUE(reopenCaptions().isEmpty());
    EXPECT_EQ(browserWindow().browserChoice(), QStringLiteral("default"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    quit();
    EXPECT_TRUE(QFile::exists(settingsFile() + QStringLiteral(".corrupt")));
}

} // namespace
