/*
 * Runs the built quellmark program as a child process to test its --import and --revive commands.
 * --import reads a web page, writes one of its menus as a project file, and reports on stderr how
 * many menus the page held and which images or sounds it could not find. --revive walks a folder
 * tree, adds the menu script line after each menu and copies the script into each folder with such
 * a page; --dry-run only reports. The tests compare exact stdout and stderr text, exit statuses
 * and the files left behind. Usage errors exit with 2, failures on files or content with 1.
 */
#include "document/ProjectFile.h"
#include "publish/HtmlFragment.h"
#include "publish/ScriptLine.h"

#include "tests/support/FragmentDesigns.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ImportCommand, WritesTheMenuOfAPageAsAProjectFile)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    const QString out = dir.filePath("out.qmf");
    // Three menus of widths 120, 240 and 360. Only the first names an image, "gone.gif", which
    // exists nowhere, so it is the only name reported; the blank names are not.
    writeTestFile(
        page, QString("<p>\n" + menuElement(120, "gone.gif") + menuElement(240, " ") + menuElement(360, " "))
                  .toUtf8());

    ProgramRun r = runQuellmark({"--import", page, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    // Messages name the page with the platform's native separators, so the expected text is built
    // the same way.
    const QString shown = QDir::toNativeSeparators(page);
    EXPECT_EQ(
        r.err.toStdString(),
        ("quellmark: " + shown + ": the page holds 3 menus; imported the first (--menu N picks another)\n" +
         "quellmark: " + shown +
         ": These images and sounds were not found beside the page or in the working folders: \"gone.gif\"\n")
            .toStdString());
    TProjectReadResult read = readProjectFile(out);
    ASSERT_TRUE(read.form) << qPrintable(read.error);
    // Without --menu the first menu is taken: width 120 and its image name, even though the image
    // was not found.
    EXPECT_EQ(read.form->ClientWidth(), 120);
    EXPECT_EQ(read.form->imageName(), "gone.gif");

    // --menu counts from 1, so 3 picks the 360-wide menu. With an explicit choice no note about
    // other menus is printed, and that menu names no image, so stderr is empty.
    r = runQuellmark({"--import", "--menu", "3", page, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    read = readProjectFile(out);
    ASSERT_TRUE(read.form);
    EXPECT_EQ(read.form->ClientWidth(), 360);
}

TEST(ImportCommand, WhatThePageSaysReachesTheTerminalWithoutControlCharacters)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    // The image name carries the raw control bytes ESC (0x1B) and BEL (0x07).
    writeTestFile(page, menuElement(120, "x\x1B]2;owned\x07.gif").toUtf8());
    const ProgramRun r = runQuellmark({"--import", page, dir.filePath("out.qmf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The message must spell those bytes as the escapes \x1B and \x07, and the two checks below
    // confirm neither raw character is left.
    EXPECT_TRUE(r.err.contains("x\\x1B]2;owned\\x07.gif")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QChar(0x1B)));
    EXPECT_FALSE(r.err.contains(QChar(0x07)));
}

TEST(ImportCommand, Errors)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    // The first menu sits inside an HTML comment and is not counted. The page therefore holds 1
    // menu, of width 2, which is why asking for menu 2 fails with "holds 1 menu".
    writeTestFile(page, QString("<!-- " + menuElement(1, " ") + " -->\n" + menuElement(2, " ")).toUtf8());
    const QString shown = QDir::toNativeSeparators(page);
    struct Case {
        QStringList args;
        int status;
        QString err;
    };
    const Case cases[] = {
        {{"--import", page}, 2, "quellmark: --import takes a web page and the project file to write\n"},
        {{"--import", page, "x.qmf", "--menu", "0"},
         2,
         "quellmark: --menu takes the number of a menu, counted from 1\n"},
        {{"--import", page, dir.filePath("x.qmf"), "--menu", "2"},
         1,
         "quellmark: " + shown + ": the page holds 1 menu; there is no menu 2\n"},
        {{"--import", dir.filePath("none.html"), dir.filePath("x.qmf")},
         1,
         "quellmark: " + QDir::toNativeSeparators(dir.filePath("none.html")) +
             ": No such file or directory\n"},
        {{"--import", page, dir.filePath("no/such/folder/x.qmf")}, 1, ""},
    };
    // The five cases cover a missing output argument and a menu number of 0 (both usage errors,
    // status 2), then a menu past the last one, a missing page and an output folder that does not
    // exist (each status 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProgramRun r = runQuellmark(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        // For the unwritable output path the system's error text varies, so only the prefix naming
        // the file is compared.
        if (!c.err.isEmpty())
            EXPECT_EQ(r.err.toStdString(), c.err.toStdString());
        else
            EXPECT_TRUE(r.err.startsWith("quellmark: " +
                                         QDir::toNativeSeparators(dir.filePath("no/such/folder/x.qmf"))))
                << r.err.toStdString();
    }
    // None of the failing runs may leave x.qmf in the temporary folder.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.qmf")));
}

TEST(ImportCommand, HelpNamesTheCommands)
{
    const ProgramRun help = runQuellmark({"--help"});
    EXPECT_TRUE(help.out.contains("--import PAGE.html OUT.qmf [--menu N]"));
    EXPECT_TRUE(help.out.contains("--revive FOLDER [--dry-run]"));
}

TEST(ReviveCommand, PrintsALinePerChangedFile)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("site/sub");
    const QByteArray page = menuElement(10, " ").toUtf8();
    writeTestFile(dir.filePath("site/a.html"), page);
    // b.htm has CRLF line ends and an extra line before the menu, so revival has to find menus
    // whatever the line endings and position.
    writeTestFile(dir.filePath("site/sub/b.htm"), "<p>\r\n" + QByteArray(page).replace("\n", "\r\n"));
    // A page with no menu must be left out of the report entirely.
    writeTestFile(dir.filePath("site/c.html"), "<p>no menu</p>");
    const QString site = dir.filePath("site");
    auto shown = [&](const QString& rel) { return QDir::toNativeSeparators(dir.filePath("site/" + rel)); };

    ProgramRun r = runQuellmark({"--revive", site, "--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The dry run lists each page that would gain the script line and then each folder that would
    // get a copy of tazubutton.js, one line each.
    EXPECT_EQ(r.out.toStdString(), (shown("a.html") + ": would add the menu script after 1 menu\n" +
                                    shown("sub/b.htm") + ": would add the menu script after 1 menu\n" +
                                    shown("tazubutton.js") + ": would copy the menu script here\n" +
                                    shown("sub/tazubutton.js") + ": would copy the menu script here\n")
                                       .toStdString());
    // A dry run writes nothing: the page keeps its exact bytes.
    EXPECT_EQ(readTestFile(dir.filePath("site/a.html")), page);

    r = runQuellmark({"--revive", site});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(),
              (shown("a.html") + ": added the menu script after 1 menu (original kept as a.html.bak)\n" +
               shown("sub/b.htm") + ": added the menu script after 1 menu (original kept as b.htm.bak)\n" +
               shown("tazubutton.js") + ": copied the menu script here\n" + shown("sub/tazubutton.js") +
               ": copied the menu script here\n")
                  .toStdString());
    // The page gains MenuScriptLine plus a newline after its own bytes, and the previous content
    // is kept in a .bak file beside it.
    EXPECT_EQ(readTestFile(dir.filePath("site/a.html")), page + MenuScriptLine + "\n");
    // The copy placed in each folder is byte for byte the tazubutton.js from the build folder.
    EXPECT_EQ(readTestFile(dir.filePath("site/sub/tazubutton.js")),
              readTestFile(QM_BINARY_DIR "/tazubutton.js"));

    r = runQuellmark({"--revive", site});
    EXPECT_EQ(r.status, 0);
    // A second run finds the script line and copies in place and prints nothing, so revival can be
    // repeated.
    EXPECT_EQ(r.out, "") << "nothing left to do";

    r = runQuellmark({"--revive", dir.filePath("none")});
    // A missing folder is a failure on content, status 1, not a usage error.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              ("quellmark: " + QDir::toNativeSeparators(dir.filePath("none")) + ": no such folder\n")
                  .toStdString());
}

} // namespace
