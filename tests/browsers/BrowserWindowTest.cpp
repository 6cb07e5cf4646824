/*
 * Tests TBrowserWindow against a fixture tree with mapped drive letters, generated Windows
 * executables and desktop entries from TDesktopFixture. They check the controls and defaults, and
 * that desktop browsers are listed before any search finishes. They also check how a long chosen
 * path is shown and what the two background searches find. Choosing by click, arrow keys,
 * double-click, the default box and the browse dialog is tested, as are which stored choices are
 * accepted and that every way of closing stops both searches.
 */
#include "browsers/BrowserWindow.h"
#include "platform/ScriptedPrompts.h"
#include "tests/browsers/DesktopFixture.h"
#include "tests/browsers/FindTestTree.h"
#include "tests/platform/PeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class BrowserWindowTest : public FindTestTree {
protected:
    void SetUp() override
    {
        FindTestTree::SetUp();
        // Drive C maps to folder c and drive D to folder d, so the search reports drives "CD".
        mapDrives({{'C', "c"}, {'D', "d"}});
        pefixture::VersionSpec ie;
        ie.fileVersion = QStringLiteral("6.00.2800.1106");
        write(QStringLiteral("c/Program Files/Internet Explorer/IEXPLORE.EXE"), pefixture::executable(ie));
        pefixture::VersionSpec ns;
        ns.fileVersion = QStringLiteral("4.78");
        write(QStringLiteral("d/Apps/Netscape/netscape.exe"), pefixture::executable(ns));
        // There are two decoys: a file that starts like an executable but is not one, and a valid
        // executable whose version resource has no translations. Neither appears in the results
        // expected by SearchFindsLinuxAndWindowsBrowsersOnceEach.
        write(QStringLiteral("d/Old/Netscape.exe"), "MZ not really a program");
        pefixture::VersionSpec noTranslation;
        noTranslation.translations.clear();
        write(QStringLiteral("d/Odd/iexplore.exe"), pefixture::executable(noTranslation));
    }

    // An executable file in the tree; returns its path.
    QString program(const QString& relative, const QByteArray& contents = "#!/bin/sh\n")
    {
        write(relative, contents);
        QFile f(path(relative));
        // Only the owner execute bit marks a program. c/usr/share/doc/firefox, written without it,
        // is expected not to be found.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path(relative);
    }

    void searchAndWait(TBrowserWindow& w)
    {
        QTest::mouseClick(button(w, "search"), Qt::LeftButton);
        // Both searches must finish before the lists are read; each gets up to 60 seconds.
        w.rspFind1().waitForFinished(QDeadlineTimer(60000));
        w.rspFind2().waitForFinished(QDeadlineTimer(60000));
    }

    static QToolButton* button(TBrowserWindow& w, const char* name)
    {
        return w.findChild<QToolButton*>(QString::fromLatin1(name));
    }
    static QListWidget* names(TBrowserWindow& w)
    {
        return w.findChild<QListWidget*>(QStringLiteral("BrowserNames"));
    }
    static QCheckBox* defaultBox(TBrowserWindow& w)
    {
        return w.findChild<QCheckBox*>(QStringLiteral("DefaultBrowserCheck"));
    }
    static QLabel* choiceLabel(TBrowserWindow& w) { return w.findChild<QLabel*>(QStringLiteral("browser")); }
    static int selectedRow(TBrowserWindow& w)
    {
        const QList<QListWidgetItem*> items = names(w)->selectedItems();
        // Returns -1 when no row is selected.
        return items.isEmpty() ? -1 : names(w)->row(items.first());
    }
    static void clickRow(TBrowserWindow& w, int row, bool twice = false)
    {
        QListWidget* list = names(w);
        // The centre of the row's rectangle, in viewport coordinates, is where both the click and
        // the optional double-click land.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // "name = path" of every listed row, the found part sorted (the two searches race).
    static QStringList rows(TBrowserWindow& w, int desktopRows)
    {
        QStringList out;
        for (int i = 0; i < w.listedNames().size(); ++i)
            out << w.listedNames()[i] + QStringLiteral(" = ") + w.listedPaths()[i];
        // The first desktopRows rows keep their order. For example, rows(w, 1) keeps the desktop
        // default first and sorts everything after it.
        std::sort(out.begin() + qMin<qsizetype>(desktopRows, out.size()), out.end());
        return out;
    }

    TDesktopFixture desktop;
};

TEST_F(BrowserWindowTest, ControlsAndInitialState)
{
    TBrowserWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Browser"));
    // The designed size at least; the sentence above the list decides the width.
    EXPECT_GE(w.width(), 341);
    EXPECT_GE(w.height(), 225);
    EXPECT_GE(w.width(), w.minimumSizeHint().width());
    EXPECT_EQ(button(w, "search")->text(), QStringLiteral("&Search for Browsers"));
    EXPECT_EQ(button(w, "close")->text(), QStringLiteral("&Close"));
    EXPECT_EQ(button(w, "browse")->text(), QStringLiteral("&Browse..."));
    EXPECT_EQ(defaultBox(w)->text(), QStringLiteral("Use Default Browser"));
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));
    // Each search looks for its share of the programs in one walk.
    const QStringList first = w.rspFind1().FileMasks();
    const QStringList second = w.rspFind2().FileMasks();
    EXPECT_EQ(first.first(), QStringLiteral("netscape.exe"));
    EXPECT_EQ(second.first(), QStringLiteral("Iexplore.exe"));
    // Adding the two booleans gives 1 only when a name is in exactly one of the two mask lists.
    for (const char* name :
         {"firefox", "firefox-esr", "chromium", "google-chrome", "google-chrome-stable", "brave-browser",
          "microsoft-edge", "vivaldi", "opera", "epiphany", "konqueror", "falkon"})
        EXPECT_EQ(first.contains(QLatin1String(name)) + second.contains(QLatin1String(name)), 1) << name;
    EXPECT_FALSE(defaultBox(w)->isChecked());

    // Shown, it blocks no other window.
    w.show();
    // Showing the window ticks the box for the stored "default" choice; before showing, it was
    // unticked.
    EXPECT_TRUE(defaultBox(w)->isChecked());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QSignalSpy help(&w, &TBrowserWindow::helpRequested);
    QTest::mouseClick(button(w, "help"), Qt::LeftButton);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 32);
}

TEST_F(BrowserWindowTest, TheDesktopsBrowsersAreListedAtOnceWithTheChoiceHighlighted)
{
    desktop.program("surfer");
    desktop.program("alpha");
    // Surfer is system-wide and Alpha is per user, and mimeapps.list names Surfer as the http
    // handler.
    const QString surfer = desktop.browser("system", "surfer.desktop", "Surfer", "surfer %U");
    const QString alpha = desktop.browser("home", "alpha.desktop", "Alpha", "alpha %u");
    desktop.write("home/config/mimeapps.list",
                  "[Default Applications]\nx-scheme-handler/http=surfer.desktop\n");

    TBrowserWindow w;
    w.setBrowserLists({QStringLiteral("Found")}, {program(QStringLiteral("c/found"))});
    w.setBrowserChoice(alpha);
    w.show();
    // Desktop rows come first, with the handler marked "(default)". The lists set by the caller
    // follow, and browserNames holds only those.
    EXPECT_EQ(w.listedNames(), (QStringList{"Surfer (default)", "Alpha", "Found"}));
    EXPECT_EQ(w.listedPaths(), (QStringList{surfer, alpha, path(QStringLiteral("c/found"))}));
    EXPECT_EQ(w.browserNames(), QStringList{"Found"});
    // Row 1 is Alpha, the stored choice.
    EXPECT_EQ(selectedRow(w), 1);
    EXPECT_FALSE(defaultBox(w)->isChecked());

    // The default box clears the highlight; a click chooses the entry file.
    QTest::mouseClick(defaultBox(w), Qt::LeftButton);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));
    EXPECT_EQ(selectedRow(w), -1);
    clickRow(w, 0);
    EXPECT_EQ(w.browserChoice(), surfer);
    EXPECT_FALSE(defaultBox(w)->isChecked());

    // Reopened, the window shows the stored choice highlighted again.
    w.hide();
    // The selection is cleared while hidden, so the check below shows that showing selects the
    // choice again.
    names(w)->clearSelection();
    w.show();
    EXPECT_EQ(selectedRow(w), 0);
}

TEST_F(BrowserWindowTest, TheChosenPathIsElidedInTheMiddleAndWholeInTheTooltip)
{
    TBrowserWindow w;
    w.show();
    const QString longPath =
        QStringLiteral("/opt/") + QString(120, QLatin1Char('x')) + QStringLiteral("/browser");
    w.setBrowserChoice(longPath);
    QLabel* label = choiceLabel(w);
    EXPECT_EQ(label->toolTip(), longPath);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("/opt/x")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("x/browser")));
    // U+2026 is the ellipsis character that replaces the middle of the path.
    EXPECT_TRUE(label->text().contains(QChar(0x2026)));
    // The elided text must fit the label's width.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    w.setBrowserChoice(QStringLiteral("/usr/bin/web"));
    EXPECT_EQ(label->text(), QStringLiteral("/usr/bin/web"));
}

TEST_F(BrowserWindowTest, SearchFindsLinuxAndWindowsBrowsersOnceEach)
{
    program(QStringLiteral("c/usr/bin/firefox"));
    program(QStringLiteral("c/usr/lib/firefox-esr/firefox-esr"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../lib/firefox-esr/firefox-esr"),
                            path(QStringLiteral("c/usr/bin/firefox-esr"))));
    // The upper-case file name is still found under its display name, so the mask match ignores
    // case.
    program(QStringLiteral("d/opt/vivaldi/VIVALDI"));
    program(QStringLiteral("d/usr/lib/chromium/chromium"));
    write(QStringLiteral("c/usr/share/doc/firefox"), "not a program");
    // A folder and an MZ file carrying a browser's name are expected to be left out of the
    // results.
    mkdir(QStringLiteral("c/etc/chromium"));
    program(QStringLiteral("c/wine/opera"), "MZ a Windows program under a Linux name");
    // The desktop lists the Chromium that the search finds too.
    desktop.browser("system", "chromium.desktop", "Chromium Web Browser",
                    path(QStringLiteral("d/usr/lib/chromium/chromium")).toUtf8() + " %U");

    TBrowserWindow w;
    w.show();
    searchAndWait(w);
    // The link and the program it leads to are one program: whichever the walk meets first.
    const auto found = [&] {
        QStringList out = rows(w, 1);
        for (QString& row : out)
            if (row == QStringLiteral("Firefox ESR = ") + path(QStringLiteral("c/usr/bin/firefox-esr")))
                row = QStringLiteral("Firefox ESR = ") +
                      path(QStringLiteral("c/usr/lib/firefox-esr/firefox-esr"));
        return out.join(QLatin1Char('\n')).toStdString();
    };
    const QString chromiumEntry = desktop.path(QStringLiteral("system/data/applications/chromium.desktop"));
    // The program found both by the desktop entry and by the walk appears once, as the desktop's
    // default row.
    const QStringList expected{
        QStringLiteral("Chromium Web Browser (default) = ") + chromiumEntry,
        QStringLiteral("Firefox = ") + path(QStringLiteral("c/usr/bin/firefox")),
        QStringLiteral("Firefox ESR = ") + path(QStringLiteral("c/usr/lib/firefox-esr/firefox-esr")),
        QStringLiteral("Internet Explorer 6.00.2800.1106 = ") +
            path(QStringLiteral("c/Program Files/Internet Explorer/IEXPLORE.EXE")),
        QStringLiteral("Netscape 4.78 = ") + path(QStringLiteral("d/Apps/Netscape/netscape.exe")),
        QStringLiteral("Vivaldi = ") + path(QStringLiteral("d/opt/vivaldi/VIVALDI")),
    };
    EXPECT_EQ(found(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(w.browserNames().size(), w.browserPaths().size());
    // Five found programs, not counting the desktop row.
    EXPECT_EQ(w.browserNames().size(), 5);
    EXPECT_EQ(w.rspFind1().Drives(), QStringLiteral("CD"));

    // Searching again clears the found ones, lists the desktop's at once, and keeps the choice.
    w.setBrowserChoice(QStringLiteral("/gone"));
    QTest::mouseClick(button(w, "search"), Qt::LeftButton);
    // The desktop row is checked right after the click, before either search has finished.
    EXPECT_EQ(w.listedNames().value(0), QStringLiteral("Chromium Web Browser (default)"));
    w.rspFind1().waitForFinished(QDeadlineTimer(60000));
    w.rspFind2().waitForFinished(QDeadlineTimer(60000));
    EXPECT_EQ(found(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/gone"));
}

TEST_F(BrowserWindowTest, ChoosingByClickDoubleClickAndTheDefaultBox)
{
    TBrowserWindow w;
    QSignalSpy changed(&w, &TBrowserWindow::browserChanged);
    w.setBrowserLists({QStringLiteral("Netscape 4.78"), QStringLiteral("Internet Explorer 6.0")},
                      {QStringLiteral("/d/netscape.exe"), QStringLiteral("/c/IEXPLORE.EXE")});
    w.show();
    // No choice was set, so the window starts with the default box ticked.
    ASSERT_TRUE(defaultBox(w)->isChecked());

    clickRow(w, 1);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_EQ(choiceLabel(w)->toolTip(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_FALSE(defaultBox(w)->isChecked());
    // Each choice emits browserChanged once, carrying the chosen path.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("/c/IEXPLORE.EXE"));

    // Unticking changes nothing; ticking chooses the default program.
    QTest::mouseClick(defaultBox(w), Qt::LeftButton);
    EXPECT_TRUE(defaultBox(w)->isChecked());
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));
    // Unticking is checked here: the choice stays "default".
    QTest::mouseClick(defaultBox(w), Qt::LeftButton);
    EXPECT_FALSE(defaultBox(w)->isChecked());
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));

    // A path chosen: reopening shows the box as it was left.
    clickRow(w, 0);
    w.hide();
    w.show();
    EXPECT_FALSE(defaultBox(w)->isChecked());

    // The arrow keys choose as a click does.
    names(w)->setFocus();
    QTest::keyClick(names(w), Qt::Key_Down);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/c/IEXPLORE.EXE"));
    QTest::keyClick(names(w), Qt::Key_Up);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/d/netscape.exe"));

    // A double-click chooses the row and also hides the window.
    clickRow(w, 1, true);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BrowserWindowTest, BrowseListsAndChoosesAnyProgram)
{
    // TScriptedPrompts answers each file dialog with the next entry of prompts.files and records
    // each dialog's title and folder and each message.
    TScriptedPrompts prompts;
    const QString mine = program(QStringLiteral("c/opt/mine/webby"));
    const QString firefox = program(QStringLiteral("c/opt/ff/firefox"));
    write(QStringLiteral("c/notes.txt"), "text");
    desktop.program("surfer");
    desktop.browser("system", "surfer.desktop", "Surfer", "surfer %U");
    TBrowserWindow w;
    w.show();
    // There are five answers for five clicks: a repeat of the first program, a text file, and the
    // program behind the desktop entry.
    prompts.files << mine << firefox << path(QStringLiteral("c/notes.txt")) << mine
                  << desktop.path(QStringLiteral("bin/surfer"));
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(button(w, "browse"), Qt::LeftButton);
    // With no answers left, the sixth dialog behaves as cancelled.
    QTest::mouseClick(button(w, "browse"), Qt::LeftButton); // cancelled
    EXPECT_EQ(prompts.dialogs, QStringList(6, QStringLiteral("Choose a Browser")));
    // The first dialog opens in /usr/bin; the next one opens in the folder of the last chosen
    // program.
    EXPECT_EQ(prompts.dialogFolders.value(0), QStringLiteral("/usr/bin"));
    EXPECT_EQ(prompts.dialogFolders.value(1), path(QStringLiteral("c/opt/mine")));
    EXPECT_EQ(prompts.messages,
              QStringList{path(QStringLiteral("c/notes.txt")) + QStringLiteral(" is not a program.")});
    // Each program is listed once; one the desktop lists already is chosen through its entry.
    EXPECT_EQ(w.listedNames(), (QStringList{"Surfer (default)", "webby", "Firefox"}));
    EXPECT_EQ(w.browserPaths(), (QStringList{mine, firefox}));
    EXPECT_EQ(w.browserChoice(), desktop.path(QStringLiteral("system/data/applications/surfer.desktop")));
    // Row 0 is the desktop entry chosen through its program.
    EXPECT_EQ(selectedRow(w), 0);
}

TEST_F(BrowserWindowTest, StoredChoices)
{
    const QString prog = program(QStringLiteral("c/web"));
    const QString entry = desktop.browser("system", "web.desktop", "Web", "web %u");
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("default"), QStringLiteral("default")},
        {prog, prog},
        {entry, entry},
        {path(QStringLiteral("c/gone")), QString()},
        {QStringLiteral("web"), QString()},
        {QStringLiteral("Default"), QString()},
        {path(QStringLiteral("c")), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBrowserWindow::storedChoice(c.stored), c.shown) << c.stored.toStdString();
}

TEST_F(BrowserWindowTest, ClosingByAnyMeansStopsBothSearches)
{
    // Two hundred candidates make the walk long enough to still be running when the window closes.
    for (int i = 0; i < 200; ++i)
        program(QStringLiteral("c/many/f%1/firefox").arg(i));
    const std::pair<const char*, std::function<void(TBrowserWindow&)>> ways[] = {
        {"Close", [](TBrowserWindow& w) { QTest::mouseClick(button(w, "close"), Qt::LeftButton); }},
        {"Escape", [](TBrowserWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"title bar", [](TBrowserWindow& w) { w.close(); }},
        {"double-click",
         [](TBrowserWindow& w) {
             // A row is needed so the double-click has something to choose, which also hides the
             // window.
             w.setBrowserLists({QStringLiteral("x")}, {QStringLiteral("/x")});
             clickRow(w, 0, true);
         }},
    };
    for (const auto& [how, close] : ways) {
        TBrowserWindow w;
        w.show();
        // The window is made active so the Escape key reaches it.
        QApplication::setActiveWindow(&w);
        QTest::mouseClick(button(w, "search"), Qt::LeftButton);
        close(w);
        EXPECT_FALSE(w.isVisible()) << how;
        const QStringList atClose = w.listedNames();
        EXPECT_FALSE(w.rspFind1().waitForFinished(QDeadlineTimer(60000))) << how;
        EXPECT_FALSE(w.rspFind2().waitForFinished(QDeadlineTimer(60000))) << how;
        QCoreApplication::processEvents();
        // No result may arrive after closing: the lists must stay as they were at that moment.
        EXPECT_EQ(w.listedNames(), atClose) << how;
        // Fewer than 200 rows shows that the walk was stopped before it listed every candidate.
        EXPECT_LT(w.listedNames().size(), 200) << how;
    }
}

} // namespace
