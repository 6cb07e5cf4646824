/*
 * Tests the browser-test command from design to opened page. A one-button design goes through
 * BuildHtml, is written as a CRLF page into the Applet Temp working folder, and is handed by
 * TestInBrowser to the recording shell or the desktop's own shell. The returned result carries a
 * status, a message and the address that was opened. The tests cover browser choice by program or
 * desktop entry, serving over loopback, the watch on browsers that exit at once, copying named
 * images and sounds into working and publish folders, and failures that travel in the message
 * rather than in prompts. Tests that call setShell(nullptr) put shellRecorder back before they
 * end.
 */
#include "PublishFixture.h"

#include "document/NewApplet.h"
#include "platform/ScriptedPrompts.h"
#include "platform/Shell.h"
#include "publish/BrowserTest.h"
#include "publish/HtmlFragment.h"
#include "publish/PublishFolder.h"
#include "publish/ScriptLine.h"
#include "publish/TestPage.h"
#include "publish/TestPageServer.h"
#include "publish/WorkingFolders.h"
#include "tests/support/FakeBrowser.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrl>

namespace {

using Status = TBrowserTestResult::Status;

// Gives each test the test page both as a file path and as the fully encoded file URL that the
// shell receives when no server is passed.
class BrowserTest : public PublishFixture {
protected:
    QString page() const { return program("Applet Temp/Applet Temp.html"); }
    QString pageUrl() const { return QUrl::fromLocalFile(page()).toString(QUrl::FullyEncoded); }
    // Every test that checks it expects its messages to stay empty: outcomes go into the returned
    // result, never into a dialog.
    TScriptedPrompts prompts;
};

// A new applet document with one menu item, marked unmodified after the item is created.
std::unique_ptr<TTazuForm> oneButton()
{
    auto form = NewAppletDocument();
    form->CreateMenuItem();
    form->Setmodified(false);
    return form;
}

TEST_F(BrowserTest, PageOfTheOneButtonDesignHasTwelveCrLfLines)
{
    // The applet's own fragment; the menu script line is a setting of its own.
    overrideAppendScriptLine(false);
    // The fragment has six lines: the APPLET opening tag, GENERATOR, GENERAL, BORDER, one button
    // PARAM, and the closing tag.
    auto form = oneButton();
    const QStringList fragment = BuildHtml(*form);
    ASSERT_EQ(fragment.size(), 6);
    const TBrowserTestResult result = TestInBrowser(*form, "default");
    ASSERT_EQ(result.status, Status::Opened);
    EXPECT_EQ(result.message, "");
    const QByteArray bytes = readTestFile(page());
    ASSERT_TRUE(bytes.endsWith("</HTML>\r\n"));
    // Only the final CRLF is cut before splitting on LF, so every line except "</HTML>" keeps its
    // CR. That gives 3 opening lines, 6 fragment lines and 3 closing lines, so 12 in all.
    const QList<QByteArray> lines = bytes.chopped(2).split('\n');
    ASSERT_EQ(lines.size(), 12);
    for (const QByteArray& l : lines)
        EXPECT_TRUE(l.endsWith('\r') || l == "</HTML>");
    EXPECT_EQ(lines[0], "<HTML>\r");
    EXPECT_EQ(lines[1], "  <BODY BGCOLOR=\"#000000\">\r");
    EXPECT_EQ(lines[2], "    <P ALIGN=\"CENTER\">\r");
    // Each fragment line sits six spaces in, inside the P element.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QString::fromLatin1(lines[3 + i]), "      " + fragment[i] + "\r");
    EXPECT_EQ(lines[9], "    </P>\r");
    EXPECT_EQ(lines[10], "  </BODY>\r");
    EXPECT_EQ(lines[11], "</HTML>");
    // Without a server the page opens from disk.
    EXPECT_EQ(result.address, pageUrl());
    EXPECT_EQ(shellRecorder.addresses, QStringList{pageUrl()});
    // Nothing named, so the folder holds the class file, the menu script and the page only.
    EXPECT_EQ(files(program("Applet Temp")),
              (QStringList{"Applet Temp.html", "tazubutton.class", "tazubutton.js"}));
}

TEST_F(BrowserTest, PageKeepsEveryLineOfALongFragment)
{
    QStringList alt;
    // 300 alternate-HTML lines push the fragment past 255 lines, which the assert below checks
    // before the page is built.
    for (int i = 0; i < 300; ++i)
        alt << QStringLiteral("<P>line %1</P>").arg(i);
    auto form = oneButton();
    form->SetaltHTML(alt.join("\r\n"));
    const QStringList fragment = BuildHtml(*form);
    ASSERT_GT(fragment.size(), 255);
    const QStringList lines = testPageLines(fragment);
    // testPageLines adds three lines before the fragment and three after it. The last fragment
    // line therefore sits at index size + 2.
    ASSERT_EQ(lines.size(), fragment.size() + 6);
    EXPECT_EQ(lines[fragment.size() + 2], "      " + fragment.last());
    // TestInBrowser is not called here, so the working folder is made by hand before the page is
    // written directly.
    QDir().mkpath(program("Applet Temp"));
    ASSERT_EQ(writeTestPage(page(), fragment), "");
    // Every line, the last one included, ends in CRLF, so the count of CRLFs equals the line
    // count.
    EXPECT_EQ(readTestFile(page()).count("\r\n"), fragment.size() + 6);
}

TEST_F(BrowserTest, BrowserChoice)
{
    // The program path contains a blank. This checks that the Exec line below quotes it and that
    // it reaches the shell as one program.
    const QString browser = source("my browser", "#!/bin/sh\n");
    // The %u and %i field codes are replaced when the entry runs: %u becomes the page URL, and %i
    // becomes "--icon" followed by the Icon value.
    const QString entry = source("web.desktop", "[Desktop Entry]\nType=Application\nName=Web\nIcon=web\n"
                                                "Exec=\"" +
                                                    browser.toUtf8() + "\" --new-window %u %i\n");
    // Path sets the working folder, and the bare Exec command is passed on as it stands.
    const QString entryWithPath = source("path.desktop", "[Desktop Entry]\nExec=web\nPath=/srv/web\n");
    // An entry with no Exec line has nothing to run and must give NotStarted with a reason.
    const QString entryWithoutExec = source("noexec.desktop", "[Desktop Entry]\nName=Web\n");
    auto form = oneButton();

    // A program gets the page's address as its one argument, in its own folder.
    TBrowserTestResult result = TestInBrowser(*form, browser);
    EXPECT_EQ(result.status, Status::Opened);
    EXPECT_EQ(result.address, pageUrl());
    // A desktop entry runs its Exec line with the field codes replaced.
    EXPECT_EQ(TestInBrowser(*form, entry).status, Status::Opened);
    EXPECT_EQ(TestInBrowser(*form, entryWithPath).status, Status::Opened);
    // Each recorded start holds the program, the arguments joined by "|" and the working folder. A
    // plain program runs in its own folder, which here is sources. An entry without Path runs in
    // Applet Temp. With Path, that folder is used instead.
    EXPECT_EQ(shellRecorder.starts, (QList<QStringList>{{browser, pageUrl(), root.filePath("sources")},
                                                        {browser, "--new-window|" + pageUrl() + "|--icon|web",
                                                         program("Applet Temp")},
                                                        {"web", pageUrl(), "/srv/web"}}));

    result = TestInBrowser(*form, entryWithoutExec);
    EXPECT_EQ(result.status, Status::NotStarted);
    EXPECT_EQ(result.message,
              "The browser could not be started: " + entryWithoutExec + " (it has no command to run).");

    // The recorder fails the next start with this text, and the result quotes it in parentheses
    // after the program.
    shellRecorder.startError = "No such file or directory";
    result = TestInBrowser(*form, browser);
    EXPECT_EQ(result.status, Status::NotStarted);
    EXPECT_EQ(result.message,
              "The browser could not be started: " + browser + " (No such file or directory).");

    // With the page removed, the later check shows the page is written again even when no browser
    // is found.
    QFile::remove(page());
    // Four choices are not runnable: a path that does not exist, an empty choice, a bare relative
    // name, and a folder. Each gives NoBrowser with the shared message and starts nothing.
    for (const QString& choice :
         {root.filePath("sources/deleted"), QString(), QString("my browser"), root.filePath("sources")}) {
        result = TestInBrowser(*form, choice);
        EXPECT_EQ(result.status, Status::NoBrowser) << choice.toStdString();
        EXPECT_EQ(result.message, NoBrowserMessage);
    }
    // The page is written all the same, and nothing told the user anything directly.
    EXPECT_TRUE(QFile::exists(page()));
    // The four starts are the three that opened plus the one that failed with startError.
    // NoBrowser choices and the entry without Exec never reach a start.
    EXPECT_EQ(shellRecorder.starts.size(), 4);
    // addresses fills only when the page is opened with "default", and no test here used it.
    EXPECT_TRUE(shellRecorder.addresses.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(BrowserTest, WithTheServerThePageOpensOverLoopback)
{
    TTestPageServer server;
    auto form = oneButton();
    const TBrowserTestResult result = TestInBrowser(*form, "default", &server);
    ASSERT_EQ(result.status, Status::Opened);
    const QUrl url(result.address);
    EXPECT_EQ(url.scheme(), "http");
    EXPECT_EQ(url.host(), "127.0.0.1");
    EXPECT_EQ(url.port(), server.port());
    EXPECT_TRUE(result.address.endsWith("/Applet%20Temp.html"));
    EXPECT_EQ(shellRecorder.addresses, QStringList{result.address});
    // The next test serves from the same address.
    EXPECT_EQ(TestInBrowser(*form, "default", &server).address, result.address);
}

TEST_F(BrowserTest, AFakeBrowserGetsTheAddress)
{
    // The desktop's own shell this time: the programs really start.
    setShell(nullptr);
    // The fake browser writes its arguments into this file, one per line.
    const QString record = root.filePath("sources/arguments");
    const QString browser = writeFakeBrowser(root.filePath("sources/fake browser"), record);
    const QString entry = source("fake.desktop", "[Desktop Entry]\nType=Application\nName=Fake\nExec=\"" +
                                                     browser.toUtf8() + "\" --flag %U\n");
    auto form = oneButton();

    TBrowserTestResult result = TestInBrowser(*form, browser);
    EXPECT_EQ(result.status, Status::Opened) << result.message.toStdString();
    // The started program runs on its own, so the record is waited for. A plain program receives
    // the page URL as its single argument.
    EXPECT_EQ(waitForFile(record), pageUrl().toUtf8() + "\n");
    // The record is removed so the next wait reads what the desktop entry's program writes, not
    // the old contents.
    QFile::remove(record);
    result = TestInBrowser(*form, entry);
    EXPECT_EQ(result.status, Status::Opened) << result.message.toStdString();
    // The entry's fixed "--flag" comes before the URL that replaces %U.
    EXPECT_EQ(waitForFile(record), "--flag\n" + pageUrl().toUtf8() + "\n");

    // A file that is no program: the reason comes back.
    const QString text = source("notes", "just text");
    // A text file cannot be started, and the system's reason is appended after the program path.
    result = TestInBrowser(*form, text);
    EXPECT_EQ(result.status, Status::NotStarted);
    EXPECT_TRUE(result.message.startsWith("The browser could not be started: " + text + " ("))
        << result.message.toStdString();
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The recorder is restored so later tests see no real processes.
    setShell(&shellRecorder);
}

// A browser that ends at once with a failing status is told, with what it said; one that ends
// well (it handed the page to a browser already open) or is still running is not.
TEST_F(BrowserTest, ABrowserThatStopsAtOnceIsTold)
{
    setShell(nullptr);
    struct Told {
        QString program;
        int status;
        QString said;
    };
    QList<Told> told;
    // The reporter is called for a browser that exits within the 1500 ms watch with a failing
    // status. The lambda collects the program, the status and what the browser wrote.
    setStartProblemReporter(
        [&told](const QString& program, int status, const QString& said) {
            told << Told{program, status, said};
        },
        1500);
    // Writes a shell script into sources and sets the owner's execute bit so the real shell can
    // start it.
    auto script = [&](const char* name, const QByteArray& body) {
        const QString path = root.filePath(QStringLiteral("sources/") + QLatin1String(name));
        writeTestFile(path, "#!/bin/sh\n" + body);
        QFile(path).setPermissions(QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    };
    // Writes two lines to stderr and exits with status 3 inside the watch, so it is the one that
    // must be told.
    const QString refusing =
        script("refusing", "echo 'Running as root is not supported.' >&2\necho 'Bye' >&2\nexit 3\n");
    // Exits with status 0, which counts as handing the page on, so it is not told.
    const QString handing = script("handing", "echo 'Opening in the browser already open' >&2\nexit 0\n");
    const QString record = root.filePath(QStringLiteral("sources/arguments"));
    // Records its arguments, then sleeps 6 s, well past the watch, so it is still running when the
    // look happens.
    const QString running =
        script("running", "printf '%s\\n' \"$@\" > \"" + record.toUtf8() + "\"\nsleep 6\n");
    auto form = oneButton();
    // All three report Opened at once; an early exit is only noticed later, through the reporter.
    for (const QString& browser : {refusing, handing, running})
        EXPECT_EQ(TestInBrowser(*form, browser).status, Status::Opened);

    QDeadlineTimer deadline(2500); // a second past the look, for a busy machine
    // Events are processed so the watch's timers and the process signals can be delivered while
    // the test waits.
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The page's address reaches the browser as it does without the watch.
    EXPECT_EQ(waitForFile(record), pageUrl().toUtf8() + "\n");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].program, refusing);
    EXPECT_EQ(told[0].status, 3);
    // The two stderr lines are joined by a newline, with the trailing newline left off.
    EXPECT_EQ(told[0].said, QStringLiteral("Running as root is not supported.\nBye"));
    // The message shows a control character as escaped text, so the ESC byte that was added
    // appears as "\x1B".
    EXPECT_EQ(browserStoppedMessage(told[0].program, told[0].status, told[0].said + "\x1b[31m"),
              QStringLiteral("The browser stopped as soon as it started: %1 (status 3).\nIt said:\n"
                             "Running as root is not supported.\nBye\\x1B[31m")
                  .arg(refusing));
    // The watch and the real shell are undone so the following tests use the recorder again.
    setStartProblemReporter(nullptr);
    setShell(&shellRecorder);
}

TEST_F(BrowserTest, NewImageNamedLikeTheOldOneIsCopiedAtTheNextTest)
{
    auto form = oneButton();
    // Panel of state 1 in slot 0, the same state-then-slot order that HtmlFragmentTest reads with
    // slotAt.
    TTazuPanel* p = form->panel(1, 0);
    p->SetimageName("pic.gif");
    p->SetimagePath(source("pic.gif", "FIRST"));
    TestInBrowser(*form, "default");
    EXPECT_EQ(readTestFile(program("Applet Temp/pic.gif")), "FIRST");

    QDir(root.path()).mkpath("other");
    const QString second = root.filePath("other/pic.gif");
    writeTestFile(second, "SECOND");
    // The working copy named pic.gif is deleted first, so the next test copies from the new path
    // and not the earlier file.
    DeleteWorkingCopies(p->imageName());
    p->SetimagePath(second);
    TestInBrowser(*form, "default");
    EXPECT_EQ(readTestFile(program("Applet Temp/pic.gif")), "SECOND");
}

TEST_F(BrowserTest, ClassFileLinkAndImagesAndSoundsLink)
{
    auto form = oneButton();
    form->panel(1, 0)->SetimageName("a.gif");
    form->panel(1, 0)->SetimagePath(source("a.gif", "A1"));
    // Copies the installed class file and script into Tazubutton and opens that folder. An empty
    // string means success; CLASS and SCRIPT are the installed files' contents.
    ASSERT_EQ(OpenClassFileFolder(), "");
    EXPECT_EQ(readTestFile(program("Tazubutton/tazubutton.class")), "CLASS");
    EXPECT_EQ(readTestFile(program("Tazubutton/tazubutton.js")), "SCRIPT");
    // Copies the document's named files into Required Files and opens that folder.
    ASSERT_EQ(OpenRequiredFilesFolder(*form), "");
    EXPECT_EQ(readTestFile(program("Required Files/a.gif")), "A1");
    // The link clears the document's old copies first, so a changed source arrives.
    writeTestFile(root.filePath("sources/a.gif"), "A2");
    ASSERT_EQ(OpenRequiredFilesFolder(*form), "");
    EXPECT_EQ(readTestFile(program("Required Files/a.gif")), "A2");
    // Each link call records its folder with a trailing slash: one for Tazubutton and two for
    // Required Files.
    EXPECT_EQ(shellRecorder.opened,
              (QStringList{program("Tazubutton/"), program("Required Files/"), program("Required Files/")}));

    // Without an installed class file the link copies nothing.
    for (const char* name : {"tazubutton.class", "tazubutton.js"}) {
        QFile::remove(program(name));
        QFile::remove(program(QString("Tazubutton/") + name));
    }
    ASSERT_EQ(OpenClassFileFolder(), "");
    EXPECT_TRUE(files(program("Tazubutton")).isEmpty());
}

TEST_F(BrowserTest, AWorkingFolderThatCannotBeCreatedStopsTheCommand)
{
    // A plain file where each working folder belongs makes creating that folder fail.
    for (const char* folder : {"Applet Temp", "Tazubutton", "Required Files"})
        writeTestFile(program(folder), "a file where the folder belongs");
    auto form = oneButton();
    const TBrowserTestResult result = TestInBrowser(*form, "default");
    // Each command returns a message naming the folder, and nothing is opened or prompted.
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_TRUE(result.message.contains("Applet Temp")) << result.message.toStdString();
    EXPECT_TRUE(OpenClassFileFolder().contains("Tazubutton"));
    EXPECT_TRUE(OpenRequiredFilesFolder(*form).contains("Required Files"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(shellRecorder.opened.isEmpty());
    EXPECT_TRUE(shellRecorder.addresses.isEmpty());
}

TEST_F(BrowserTest, PublishFolderHoldsPageClassFileAndNamedFiles)
{
    auto form = oneButton();
    form->panel(2, 0)->SetimageName("over.gif");
    form->panel(2, 0)->SetimagePath(source("over.gif", "OVER"));
    form->panel(3, 0)->SetsoundName("click.au");
    form->panel(3, 0)->SetsoundPath(source("click.au", "CLICK"));
    const QString out = root.filePath("site/menu");
    // The folder receives index.html, the class file, the script, and every named image and sound.
    ASSERT_EQ(PublishFolder(*form, out), "");
    EXPECT_EQ(files(out),
              (QStringList{"click.au", "index.html", "over.gif", "tazubutton.class", "tazubutton.js"}));
    EXPECT_TRUE(readTestFile(out + "/index.html").contains("      <APPLET CODE=\"tazubutton.class\""));

    // A named image whose source does not exist.
    form->panel(1, 0)->SetimageName("lost.gif");
    form->panel(1, 0)->SetimagePath(root.filePath("nowhere/lost.gif"));
    QStringList missing;
    // The returned message names the file, and the optional list gets one "name (reason)" entry
    // per file.
    EXPECT_TRUE(PublishFolder(*form, out, &missing).contains("lost.gif"));
    EXPECT_EQ(missing, QStringList{"lost.gif (not found)"});

    // A copy that fails says what the file system said.
    QFile::remove(out + "/over.gif");
    // A folder with the file's name makes the copy fail, and the reason follows "could not be
    // copied: ".
    ASSERT_TRUE(QDir(out).mkpath("over.gif"));
    missing.clear();
    EXPECT_TRUE(PublishFolder(*form, out, &missing).contains("over.gif (could not be copied: "));
    // The list was cleared, yet lost.gif appears again: each publish reports every problem it
    // finds, in name order here.
    EXPECT_EQ(missing, (QStringList{"lost.gif (not found)",
                                    "over.gif (could not be copied: a folder of that name is in the way)"}));

    writeTestFile(root.filePath("site/file"), "x");
    // A plain file given as the output folder gives a message naming that path.
    EXPECT_TRUE(PublishFolder(*form, root.filePath("site/file")).contains("site/file"));
}

TEST_F(BrowserTest, FilesThatCouldNotBeCopiedAreToldInTheOneMessage)
{
    // A name the file system refuses: the copy fails whoever runs the test.
    const QString tooLong = QString(300, u'n') + ".gif";
    auto form = oneButton();
    form->panel(1, 0)->SetimageName(tooLong);
    form->panel(1, 0)->SetimagePath(source("pic.gif", "PIC"));
    form->panel(2, 0)->SetimageName("fine.gif");
    form->panel(2, 0)->SetimagePath(source("fine.gif", "FINE"));

    // A copy failure does not stop the test. The page opens, and the message lists the failed file
    // with the file system's text.
    TBrowserTestResult result = TestInBrowser(*form, "default");
    // The page still opens, and the message says what is missing from it and why.
    EXPECT_EQ(result.status, Status::Opened);
    EXPECT_EQ(shellRecorder.addresses, QStringList{pageUrl()});
    EXPECT_TRUE(result.message.contains(tooLong)) << qPrintable(result.message);
    EXPECT_TRUE(result.message.contains("File name too long")) << qPrintable(result.message);
    EXPECT_FALSE(result.message.contains("fine.gif")) << qPrintable(result.message);
    EXPECT_EQ(readTestFile(program("Applet Temp/fine.gif")), "FINE");

    // With a browser that cannot start as well, both go in one message.
    const QString browser = source("browser", "#!/bin/sh\n");
    shellRecorder.startError = "Permission denied";
    // The start failure and the copy failure are joined into the one NotStarted message.
    result = TestInBrowser(*form, browser);
    EXPECT_EQ(result.status, Status::NotStarted);
    EXPECT_TRUE(result.message.contains("The browser could not be started")) << qPrintable(result.message);
    EXPECT_TRUE(result.message.contains(tooLong)) << qPrintable(result.message);

    // Copies that already exist, and sources that do not, are not failures.
    form->panel(1, 0)->SetimageName("fine.gif");
    // Unlike PublishFolder, TestInBrowser does not report a source that does not exist.
    form->panel(3, 0)->SetimageName("nowhere.gif");
    form->panel(3, 0)->SetimagePath(root.filePath("nowhere/nowhere.gif"));
    // Cleared so the next start succeeds again.
    shellRecorder.startError.clear();
    result = TestInBrowser(*form, "default");
    EXPECT_EQ(result.status, Status::Opened);
    EXPECT_EQ(result.message, "");
}

} // namespace
