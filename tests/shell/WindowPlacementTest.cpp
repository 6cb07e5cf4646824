#include "shell/WindowPlacement.h"

#include "document/NewApplet.h"
#include "editor/PreviewWindow.h"
#include "platform/Help.h"
#include "platform/ScriptedPrompts.h"
#include "shell/DocumentHost.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QRect keepClear;
    QSize size;
    QPoint expected;
};

// A 1280 x 800 screen; windows go right of, below, left of or above the one kept clear (8 pixels
// apart), the first that fits, else where they cover least of it, always on the screen.
TEST(WindowPlacementTest, BesideTheWorkingWindowWithoutCoveringIt)
{
    const QRect screen(0, 0, 1280, 800);
    const PlacementCase cases[] = {
        {"room on the right", {100, 100, 600, 400}, {300, 200}, {708, 100}},
        {"right too narrow: below", {300, 100, 800, 400}, {300, 200}, {300, 508}},
        {"right and below full: left", {500, 100, 700, 650}, {300, 200}, {192, 100}},
        {"only above", {0, 400, 1280, 400}, {300, 200}, {0, 192}},
        {"kept on the screen: below, pushed left", {1000, 50, 280, 300}, {400, 200}, {880, 358}},
        {"no room anywhere: least covered (below, pushed up)", {100, 100, 1080, 600}, {600, 500}, {100, 300}},
        {"larger than the screen", {100, 100, 300, 300}, {1400, 900}, {0, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = positionBeside(c.size, c.keepClear, screen);
        EXPECT_EQ(at, c.expected);
        const QRect placed(at, c.size);
        if (c.size.width() <= screen.width() && c.size.height() <= screen.height()) {
            EXPECT_TRUE(screen.contains(placed));
        }
    }
}

TEST(WindowPlacementTest, AHintOpensHelpBesideTheWindowInUseAndLeavesItTheKeyboard)
{
    installHelpWindow();
    if (THelpWindow* shown = helpWindow())
        shown->hide(); // left open by an earlier test: help placed anew when it opens
    QWidget working;
    working.setGeometry(40, 40, 300, 200);
    working.show();
    QApplication::setActiveWindow(&working);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&working));

    showHelpTopic(48, THelpOpening::Hint);
    THelpWindow* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->frameGeometry().intersects(working.frameGeometry()));
    EXPECT_EQ(QApplication::activeWindow(), &working) << "the hint keeps the keyboard where it was";
    help->hide();
    setHelpHandler({});
}

TEST(WindowPlacementTest, APreviewGrownByANewSizeStaysOnTheScreen)
{
    TScriptedPrompts quiet;
    TmainWindow main;
    main.show();
    main.showPreview();
    TPreviewWindow& preview = main.host().preview();
    const QRect screen = preview.screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(preview.frameGeometry()));

    // Nearly as wide as the screen: right of the main window it would stand partly off it.
    auto wide = StartupDocument();
    wide->SetClientSize(screen.width() - 40, 100);
    main.document().replace(std::move(wide));
    EXPECT_EQ(preview.width(), screen.width() - 40);
    EXPECT_TRUE(screen.contains(preview.frameGeometry()))
        << preview.frameGeometry().x() << "," << preview.frameGeometry().y() << " on " << screen.width();

    // A design that still fits leaves the preview where the user put it.
    preview.move(screen.left() + 10, screen.top() + 10);
    const QPoint userPlace = preview.pos();
    auto small = StartupDocument();
    main.document().replace(std::move(small));
    EXPECT_EQ(preview.pos(), userPlace);

    // So does a width typed into the General tab.
    preview.move(screen.right() - preview.width(), screen.top() + 10);
    main.document().setClientSize(screen.width() - 40, 100);
    EXPECT_TRUE(screen.contains(preview.frameGeometry()));
}

} // namespace
