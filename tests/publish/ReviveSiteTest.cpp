/*
 * Checks TReviveSite, which finds applet menus of class tazubutton.class in existing HTML pages
 * and adds a SCRIPT line loading tazubutton.js after each one. planPage works on one page's bytes
 * and returns a TRevivePage with the revised bytes, empty when nothing changes, the number of
 * menus handled, problems, notes and the folders that need the script. revive walks a site folder:
 * it rewrites pages after keeping a .bak copy, copies the program's tazubutton.js into the folders
 * that need it, and reports changed lines, problems and a failed flag. A dry run reports the same
 * changes without writing anything.
 */
#include "publish/ReviveSite.h"

#include "tests/publish/PublishFixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

std::string joined(const QStringList& lines)
{
    // Entries are joined with newlines so that a failed comparison shows each one on its own line.
    return lines.join('\n').toStdString();
}

// A small menu applet with upper-case tags and one GENERAL parameter, ending with no line end of
// its own.
const QByteArray Menu = "<APPLET CODE=\"tazubutton.class\" WIDTH=10 HEIGHT=10>\n"
                        "<PARAM NAME=\"GENERAL\" VALUE=\"0|10|000000| |1|0|0|1000|x|000000|FFFFFF|000000\">\n"
                        "</APPLET>";
// The exact line expected after a menu whose applet has no CODEBASE.
const QByteArray Script = "<SCRIPT SRC=\"tazubutton.js\"></SCRIPT>";

TEST(ReviveSite, ScriptLineGoesAfterEachMenuOnALineOfItsOwn)
{
    struct Case {
        const char* name;
        QByteArray page;
        QByteArray revived; // empty: left as it is
        int menus;
    };
    // Lower-case tags, single quotes, an unquoted upper-case class name and a CODEBASE ending in a
    // backslash; the expected script source turns the backslash into a slash and the space into
    // %20.
    const QByteArray codebaseMenu = "<applet codebase='old classes\\' code=TAZUBUTTON.CLASS></applet>";
    // The added line uses the page's own line end (LF, CR LF or CR), and text after the end tag
    // moves below it. Pages already loading tazubutton.js, in any case, in a subfolder, with a
    // query or above the menu, are left alone, as are menus only in comments or script text and
    // applets of other classes.
    const Case cases[] = {
        {"LF", "<p>a</p>\n" + Menu + "\n<p>b</p>\n", "<p>a</p>\n" + Menu + "\n" + Script + "\n<p>b</p>\n", 1},
        {"CR LF, end tag at the end of the page", "<p>a</p>\r\n" + Menu,
         "<p>a</p>\r\n" + Menu + "\r\n" + Script, 1},
        {"CR alone", "<p>a</p>\r" + Menu + "\r", "<p>a</p>\r" + Menu + "\r" + Script + "\r", 1},
        {"more on the end tag's line", "<td>" + Menu + "</td>\n", "<td>" + Menu + "\n" + Script + "\n</td>\n",
         1},
        {"two menus, one with a CODEBASE", Menu + "\n<hr>\n" + codebaseMenu + "\n",
         Menu + "\n" + Script + "\n<hr>\n" + codebaseMenu +
             "\n<SCRIPT SRC=\"old%20classes/tazubutton.js\"></SCRIPT>\n",
         2},
        {"already revived", Menu + "\n<script src=\"js/TazuButton.js?v=2\"></script>\n", "", 0},
        {"revived once, further up", "<script src=tazubutton.js></script>\n" + Menu + "\n", "", 0},
        {"a menu in a comment only", "<!-- " + Menu + " -->\n", "", 0},
        {"a menu in a script's text only", "<script>var s = '" + Menu + "';</script>\n", "", 0},
        {"an applet of another class", "<APPLET CODE=\"other.class\"></APPLET>\n", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRevivePage plan = TReviveSite::planPage(c.page, "/site/page.html");
        EXPECT_EQ(plan.revived.toStdString(), c.revived.toStdString());
        EXPECT_EQ(plan.menus, c.menus);
        EXPECT_TRUE(plan.problems.isEmpty()) << qPrintable(plan.problems.join('\n'));
    }

    // A menu with no end tag is reported by its number and the page is not revised.
    const TRevivePage open =
        TReviveSite::planPage("<p>\n<APPLET CODE=tazubutton.class>\n<p>no end", "/site/a.html");
    EXPECT_TRUE(open.revived.isEmpty());
    EXPECT_EQ(open.problems, QStringList{"menu 1 has no </APPLET> end tag; left as it is"});

    // A CODEBASE holding a full address still gets the plain script line; the page's own folder /s
    // is listed as needing the script, and one note is left.
    const TRevivePage remote = TReviveSite::planPage(
        "<APPLET CODEBASE=\"http://example.com/c/\" CODE=tazubutton.class></APPLET>", "/s/a.html");
    EXPECT_EQ(remote.revived,
              "<APPLET CODEBASE=\"http://example.com/c/\" CODE=tazubutton.class></APPLET>\n" + Script);
    EXPECT_EQ(remote.scriptFolders, QStringList{"/s"});
    EXPECT_EQ(remote.notes.size(), 1);
}

QByteArray utf16(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The FF FE mark is the UTF-16 little-endian byte order mark, so the test can check that a
    // revived page keeps both the mark and its encoding.
    return "\xFF\xFE" + QByteArray(encoder(text));
}

class ReviveSiteTree : public PublishFixture {
protected:
    void SetUp() override
    {
        PublishFixture::SetUp();
        site = root.filePath("site");
        // The sub and classes folders are created so that two.htm's second menu, with CODEBASE
        // classes, has a real folder to receive the script.
        QDir(site).mkpath("sub/classes");
        // A hidden folder whose page must be skipped.
        QDir(site).mkpath(".hidden");
        // A CR LF form of the menu for the pages written with CR LF.
        const QByteArray crlfMenu = QByteArray(Menu).replace("\n", "\r\n");
        // The pages cover non-ASCII text in different encodings, a UTF-16 page, an upper-case
        // extension, a page already revived, a read-only page, a menu only in a comment, a
        // non-HTML file and a page in a hidden folder.
        pages = {
            {"index.html",
             "<html><body>\r\n<p>Caf\xE9</p>\r\n" + crlfMenu + "\r\n<p>end</p>\r\n</body></html>\r\n"},
            {"sub/two.htm",
             "<p>Caf\xC3\xA9</p>\n" + Menu + "\n<table><tr><td>" +
                 "<applet code=\"tazubutton.class\" codebase=\"classes\"></applet></td></tr></table>\n"},
            {"UPPER.HTM", Menu},
            {"revived.html", Menu + "\n" + Script + "\n"},
            {"readonly.html", Menu + "\n"},
            {"utf16.html", utf16("<p>Caf\u00e9 \u2192</p>\r\n" + QString::fromUtf8(crlfMenu) + "\r\n")},
            {"comment.html", "<!-- " + Menu + " -->\n"},
            {"notes.txt", Menu},
            {".hidden/x.html", Menu},
        };
        for (const auto& [name, bytes] : pages)
            writeTestFile(QDir(site).filePath(name), bytes);
        // Removing write permission makes readonly.html a page that revive must report rather than
        // change.
        QFile::setPermissions(QDir(site).filePath("readonly.html"), QFile::ReadOwner | QFile::ReadGroup);
        // A root tazubutton.js whose bytes differ from the program's copy, which holds SCRIPT, so
        // it must be reported and kept.
        writeTestFile(QDir(site).filePath("tazubutton.js"), "OLD");
    }

    QByteArray original(const QString& name) const
    {
        // Returns the bytes a page was written with, or empty for a name not in pages.
        for (const auto& [n, bytes] : pages)
            if (n == name)
                return bytes;
        return {};
    }
    QByteArray now(const QString& name) const { return readTestFile(QDir(site).filePath(name)); }
    // Native separators because the report lines give paths that way.
    QString path(const QString& name) const { return QDir::toNativeSeparators(QDir(site).filePath(name)); }

    QString site;
    std::vector<std::pair<QString, QByteArray>> pages;
};

TEST_F(ReviveSiteTree, DryRunChangesNothing)
{
    const TReviveReport report = TReviveSite::revive(site, true, program("tazubutton.js"));
    // The order of entries is part of the check: pages first, then the copies for sub and
    // sub/classes, which only two.htm's menus need; the site root already holds a tazubutton.js.
    EXPECT_EQ(joined(report.changed),
              joined({
                  path("UPPER.HTM") + ": would add the menu script after 1 menu",
                  path("index.html") + ": would add the menu script after 1 menu",
                  path("sub/two.htm") + ": would add the menu script after 2 menus",
                  path("utf16.html") + ": would add the menu script after 1 menu",
                  path("sub/tazubutton.js") + ": would copy the menu script here",
                  path("sub/classes/tazubutton.js") + ": would copy the menu script here",
              }));
    // Even a dry run sets failed, because the read-only page cannot be revised.
    EXPECT_TRUE(report.failed) << "the read-only page";
    for (const auto& [name, bytes] : pages)
        EXPECT_EQ(now(name), bytes) << qPrintable(name);
    // Neither a backup nor a script copy may appear in a dry run.
    EXPECT_FALSE(QFile::exists(QDir(site).filePath("index.html.bak")));
    EXPECT_FALSE(QFile::exists(QDir(site).filePath("sub/tazubutton.js")));
}

TEST_F(ReviveSiteTree, RevivesEveryPageKeepingItsBytes)
{
    TReviveReport report = TReviveSite::revive(site, false, program("tazubutton.js"));
    // Six changes: four pages and two script copies.
    EXPECT_EQ(report.changed.size(), 6) << qPrintable(report.changed.join('\n'));
    EXPECT_EQ(joined(report.problems),
              joined({
                  path("readonly.html") + ": the file is read-only; left as it is",
                  path("tazubutton.js") + ": differs from this program's menu script; left as it is",
              }));
    EXPECT_TRUE(report.failed);

    // index.html gains the script line with CR LF and keeps all its other bytes.
    EXPECT_EQ(now("index.html"), "<html><body>\r\n<p>Caf\xE9</p>\r\n" +
                                     QByteArray(Menu).replace("\n", "\r\n") + "\r\n" + Script +
                                     "\r\n<p>end</p>\r\n</body></html>\r\n");
    // The second menu sits inside a table cell, so its script, taken from its codebase classes/,
    // goes on a line of its own before the rest of the cell.
    EXPECT_EQ(now("sub/two.htm"),
              "<p>Caf\xC3\xA9</p>\n" + Menu + "\n" + Script +
                  "\n<table><tr><td><applet code=\"tazubutton.class\" codebase=\"classes\"></applet>"
                  "\n<SCRIPT SRC=\"classes/tazubutton.js\"></SCRIPT>\n</td></tr></table>\n");
    // UPPER.HTM ends right after the menu, so the line is added with the LF found inside the menu,
    // and no line end follows it.
    EXPECT_EQ(now("UPPER.HTM"), Menu + "\n" + Script);
    // The UTF-16 page is written back in UTF-16 with its mark, with CR LF around the added line.
    EXPECT_EQ(now("utf16.html"),
              utf16("<p>Caf\u00e9 \u2192</p>\r\n" + QString::fromUtf8(Menu).replace("\n", "\r\n") + "\r\n" +
                    QString::fromLatin1(Script) + "\r\n"));
    // Each revised page leaves its original bytes in a .bak file beside it.
    for (const char* name : {"index.html", "sub/two.htm", "UPPER.HTM", "utf16.html"})
        EXPECT_EQ(now(QString(name) + ".bak"), original(name)) << name;
    // Pages that need nothing, cannot be written or are not site pages stay as they are and get no
    // backup.
    for (const char* name :
         {"revived.html", "readonly.html", "comment.html", "notes.txt", ".hidden/x.html"}) {
        EXPECT_EQ(now(name), original(name)) << name;
        EXPECT_FALSE(QFile::exists(QDir(site).filePath(QString(name) + ".bak"))) << name;
    }
    EXPECT_EQ(now("sub/tazubutton.js"), "SCRIPT");
    EXPECT_EQ(now("sub/classes/tazubutton.js"), "SCRIPT");
    // The root script stays OLD because it differs from the program's copy.
    EXPECT_EQ(now("tazubutton.js"), "OLD");

    // Once revived, the site needs nothing more.
    report = TReviveSite::revive(site, false, program("tazubutton.js"));
    EXPECT_EQ(joined(report.changed), "");
    EXPECT_EQ(joined(report.problems),
              joined({path("readonly.html") + ": the file is read-only; left as it is"}));
}

TEST_F(ReviveSiteTree, AnExistingBackupWithOtherBytesKeepsThePage)
{
    // A backup that already exists with other bytes is not overwritten, so the page it belongs to
    // is not revised.
    writeTestFile(QDir(site).filePath("UPPER.HTM.bak"), "something else");
    const TReviveReport report = TReviveSite::revive(site, false, program("tazubutton.js"));
    EXPECT_TRUE(report.problems.contains(path("UPPER.HTM") + ": " + path("UPPER.HTM.bak") +
                                         " already holds something else; left as it is"))
        << qPrintable(report.problems.join('\n'));
    EXPECT_EQ(now("UPPER.HTM"), original("UPPER.HTM"));
    EXPECT_EQ(now("UPPER.HTM.bak"), "something else");
}

} // namespace
