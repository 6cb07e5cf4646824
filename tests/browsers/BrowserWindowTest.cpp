#include "browsers/BrowserWindow.h"
#include "tests/browsers/FindTestTree.h"
#include "tests/platform/PeFixture.h"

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
        mapDrives({{'C', "c"}, {'D', "d"}});
        pefixture::VersionSpec ie;
        ie.fileVersion = QStringLiteral("6.00.2800.1106");
        write(QStringLiteral("c/Program Files/Internet Explorer/IEXPLORE.EXE"), pefixture::executable(ie));
        pefixture::VersionSpec ns;
        ns.fileVersion = QStringLiteral("4.78");
        write(QStringLiteral("d/Apps/Netscape/netscape.exe"), pefixture::executable(ns));
        write(QStringLiteral("d/Old/Netscape.exe"), "MZ not really a program");
        pefixture::VersionSpec noTranslation;
        noTranslation.translations.clear();
        write(QStringLiteral("d/Odd/iexplore.exe"), pefixture::executable(noTranslation));
    }

    void searchAndWait(TBrowserWindow& w)
    {
        QTest::mouseClick(button(w, "SpeedButton1"), Qt::LeftButton);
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
    static void clickRow(TBrowserWindow& w, int row, bool twice = false)
    {
        QListWidget* list = names(w);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(BrowserWindowTest, ControlsAndInitialState)
{
    TBrowserWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Browser"));
    EXPECT_EQ(w.size(), QSize(301, 205));
    EXPECT_EQ(button(w, "SpeedButton1")->text(), QStringLiteral("&Search for Browsers"));
    EXPECT_EQ(button(w, "SpeedButton2")->text(), QStringLiteral("&Close"));
    EXPECT_EQ(defaultBox(w)->text(), QStringLiteral("Use Default Browser"));
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));
    EXPECT_EQ(w.rspFind1().FileMask(), QStringLiteral("netscape.exe"));
    EXPECT_EQ(w.rspFind2().FileMask(), QStringLiteral("Iexplore.exe"));
    EXPECT_FALSE(defaultBox(w)->isChecked());
    w.show();
    EXPECT_TRUE(defaultBox(w)->isChecked());

    QSignalSpy help(&w, &TBrowserWindow::helpRequested);
    QTest::mouseClick(button(w, "SpeedButton4"), Qt::LeftButton);
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 32);
}

TEST_F(BrowserWindowTest, SearchListsBrowsersNamedFromTheirVersion)
{
    TBrowserWindow w;
    w.show();
    searchAndWait(w);
    ASSERT_EQ(w.browserNames().size(), w.browserPaths().size());
    QStringList entries;
    for (int i = 0; i < w.browserNames().size(); ++i)
        entries.append(w.browserNames()[i] + QStringLiteral(" = ") + w.browserPaths()[i]);
    entries.sort();
    // Programs without version information are left out; the path keeps the name on disk.
    EXPECT_EQ(entries.join(QLatin1Char('\n')).toStdString(),
              (QStringList{QStringLiteral("Internet Explorer 6.00.2800.1106 = ") +
                               path(QStringLiteral("c/Program Files/Internet Explorer/IEXPLORE.EXE")),
                           QStringLiteral("Netscape 4.78 = ") +
                               path(QStringLiteral("d/Apps/Netscape/netscape.exe"))})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(w.rspFind1().Drives(), QStringLiteral("CD"));
}

TEST_F(BrowserWindowTest, ChoosingByClickDoubleClickAndTheDefaultBox)
{
    TBrowserWindow w;
    QSignalSpy changed(&w, &TBrowserWindow::browserChanged);
    w.setBrowserLists({QStringLiteral("Netscape 4.78"), QStringLiteral("Internet Explorer 6.0")},
                      {QStringLiteral("/d/netscape.exe"), QStringLiteral("/c/IEXPLORE.EXE")});
    w.show();
    ASSERT_TRUE(defaultBox(w)->isChecked());

    clickRow(w, 1);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("browser"))->text(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_FALSE(defaultBox(w)->isChecked());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("/c/IEXPLORE.EXE"));

    // Unticking changes nothing; ticking chooses the default program.
    QTest::mouseClick(defaultBox(w), Qt::LeftButton);
    EXPECT_TRUE(defaultBox(w)->isChecked());
    EXPECT_EQ(w.browserChoice(), QStringLiteral("default"));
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

    clickRow(w, 1, true);
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/c/IEXPLORE.EXE"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BrowserWindowTest, SearchingAgainClearsBothListsButKeepsTheChoice)
{
    TBrowserWindow w;
    w.setBrowserLists({QStringLiteral("Gone 1.0"), QStringLiteral("Extra")}, {QStringLiteral("/gone.exe")});
    EXPECT_EQ(w.browserNames(), QStringList{QStringLiteral("Gone 1.0")});
    w.setBrowserChoice(QStringLiteral("/gone.exe"));
    w.show();
    searchAndWait(w);
    EXPECT_EQ(w.browserNames().size(), 2);
    EXPECT_FALSE(w.browserPaths().contains(QStringLiteral("/gone.exe")));
    EXPECT_EQ(w.browserChoice(), QStringLiteral("/gone.exe"));
    searchAndWait(w);
    EXPECT_EQ(w.browserNames().size(), 2);
    EXPECT_EQ(w.browserPaths().size(), 2);
}

TEST_F(BrowserWindowTest, CloseStopsBothSearches)
{
    for (int i = 0; i < 100; ++i)
        write(QStringLiteral("c/many/f%1/iexplore.exe").arg(i), pefixture::executable());
    TBrowserWindow w;
    w.show();
    QTest::mouseClick(button(w, "SpeedButton1"), Qt::LeftButton);
    QTest::mouseClick(button(w, "SpeedButton2"), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    const QStringList atClose = w.browserNames();
    EXPECT_FALSE(w.rspFind1().waitForFinished(QDeadlineTimer(60000)));
    EXPECT_FALSE(w.rspFind2().waitForFinished(QDeadlineTimer(60000)));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.browserNames(), atClose);
    EXPECT_LT(w.browserNames().size(), 102);
}
