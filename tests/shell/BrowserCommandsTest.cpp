/*
 * Tests the browser features end to end. The --list-browsers command line runs as a separate
 * process against a faked desktop, and the browser window must stay modeless beside the main
 * window and its help. Test in Browser must start the chosen program with the address of a page
 * served over local HTTP. The fixture points the program folder at a temporary directory before
 * the main window is built and restores it afterwards, so files written by the commands land in
 * that directory.
 */
#include "browsers/BrowserWindow.h"
#include "platform/AppGlobals.h"
#include "platform/Help.h"
#include "platform/ScriptedPrompts.h"
#include "publish/BrowserTest.h"
#include "shell/FileCommands.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "tests/browsers/DesktopFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeBrowser.h"
#include "tests/support/HttpExchange.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace {

TEST(ListBrowsersCommand, PrintsTheDesktopsBrowsersTheDefaultFirst)
{
    // The browser entries below cover a localised name, a quoted path with a blank, a hidden entry
    // and one whose program cannot be found.
    TDesktopFixture d;
    const QString surfer = d.program("surfer");
    const QString alpha = d.program("opt/Alpha Web/alpha");
    d.browser("system", "surfer.desktop", "Surfer\nName[de]=Surfer DE", "surfer %U");
    d.browser("home", "alpha.desktop", "Alpha", "\"" + alpha.toUtf8() + "\" --new %u");
    d.browser("system", "hidden.desktop", "Hidden", "surfer %u", "NoDisplay=true\n");
    d.browser("system", "gone.desktop", "Gone", "qm-no-such-browser %u");
    d.write("system/config/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=surfer.desktop;\n");
    // A German locale makes Name[de] the listed name of Surfer.
    qputenv("LC_ALL", "de_DE.UTF-8");

    const ProgramRun run = runQuellmark({QStringLiteral("--list-browsers")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Only the two usable entries are printed, each as name, tab and program path, with the
    // mimeapps default first and marked; Hidden and Gone are left out.
    EXPECT_EQ(run.out, "Surfer DE (default)\t" + surfer + "\nAlpha\t" + alpha + "\n");
    EXPECT_EQ(run.err, "");

    // An extra argument is a usage error with status 2.
    EXPECT_EQ(runQuellmark({QStringLiteral("--list-browsers"), QStringLiteral("extra")}).status, 2);

    // The first letter picks the folder each file was written to, so afterwards no usable browser
    // remains.
    for (const char* file : {"surfer.desktop", "alpha.desktop"})
        QFile::remove(
            d.path(QStringLiteral("%1/data/applications/%2")
                       .arg(QLatin1String(file[0] == 's' ? "system" : "home"), QLatin1String(file))));
    const ProgramRun none = runQuellmark({QStringLiteral("--list-browsers")});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.err.contains("no web browser found")) << none.err.toStdString();
}

// One main window with its commands, a program folder and settings of its own, and the desktop's
// own shell: the browsers chosen here are scripts that really start.
class BrowserCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is swapped before the main window exists, so the window is created
        // with the temporary folder set.
        m_oldFolder = programFolder();
        setProgramFolder(m_dir.path());
        m_main = std::make_unique<TmainWindow>();
        installSharedServices();
        m_main->show();
    }
    void TearDown() override
    {
        // The main window goes first, while the folder it was created with is still set; if a test
        // already reset it, this does nothing.
        m_main.reset();
        setHelpHandler(nullptr);
        setProgramFolder(m_oldFolder);
    }

    TBrowserWindow& browserWindow() const { return m_main->browserWindow(); }
    TDesktopFixture m_desktop;
    QTemporaryDir m_dir;
    QString m_oldFolder;
    std::unique_ptr<TmainWindow> m_main;
};

TEST_F(BrowserCommandsTest, TheBrowserWindowBlocksNeitherTheMainWindowNorItsHelp)
{
    // Opening the browser window must leave no modal widget, so it blocks nothing.
    m_main->browserAction->trigger();
    TBrowserWindow& w = browserWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window's help button opens the help window without hiding the browser window or going
    // modal.
    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("help")), Qt::LeftButton);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The main window's commands still work with the window open.
    m_main->browserAction->trigger();
    EXPECT_TRUE(w.isVisible());
    helpWindow()->close();
}

TEST_F(BrowserCommandsTest, TestInBrowserStartsTheChosenBrowserWithTheServedPage)
{
    // Collects the messages the commands would show, so failures can be counted below.
    TScriptedPrompts prompts;
    const QString record = m_dir.filePath(QStringLiteral("arguments"));
    // The fake browser is a script that writes its arguments to record; waitForFile returns them
    // once they are written.
    browserWindow().setBrowserChoice(
        writeFakeBrowser(m_dir.filePath(QStringLiteral("fake browser")), record));
    QTest::mouseClick(control<QToolButton>(*m_main, "testInBrowser"), Qt::LeftButton);
    const QByteArray arguments = waitForFile(record);
    // The address ends with the page's file name, with its blank percent-encoded.
    ASSERT_TRUE(arguments.endsWith("/Applet%20Temp.html\n")) << arguments.toStdString();
    const QUrl address(QString::fromUtf8(arguments.trimmed()));
    EXPECT_EQ(address.host(), QStringLiteral("127.0.0.1"));
    const quint16 port = quint16(address.port());
    // Fetching the same path from the same port must return the file written under the temporary
    // program folder.
    const HttpReply page = httpGet(port, address.path(QUrl::FullyEncoded).toUtf8());
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, readTestFile(m_dir.filePath(QStringLiteral("Applet Temp/Applet Temp.html"))));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // What goes wrong is shown to the user.
    const QString text = m_dir.filePath(QStringLiteral("notes"));
    // A plain text file is chosen as the browser; starting it fails with a message naming the path
    // and giving a reason in parentheses.
    writeTestFile(text, "no program");
    browserWindow().setBrowserChoice(text);
    QTest::mouseClick(control<QToolButton>(*m_main, "testInBrowser"), Qt::LeftButton);
    // With no browser chosen at all, the fixed NoBrowserMessage is shown.
    browserWindow().setBrowserChoice(QString());
    QTest::mouseClick(control<QToolButton>(*m_main, "testInBrowser"), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[0].startsWith("The browser could not be started: " + text + " ("))
        << prompts.messages[0].toStdString();
    EXPECT_EQ(prompts.messages[1], NoBrowserMessage);

    // The server ends with the program's main window.
    m_main.reset();
    EXPECT_FALSE(httpGet(port, address.path(QUrl::FullyEncoded).toUtf8()).connected);
}

} // namespace
