/*
 * Renders the startup document with RenderDocument and checks it pixel by pixel. The tests check
 * the frame's rings, that each button's area equals the button's own paintCache, and that the
 * chosen state is drawn without selection marks. They also check that a transparent button shows
 * the applet colour beneath it and that a later button is drawn over an earlier one.
 */
#include "render/RenderDocument.h"
#include "document/NewApplet.h"
#include "render/ButtonPainter.h"
#include "render/ColorRules.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderDocumentTest, StartupDocumentShowsAppletAndFourButtons)
{
    const auto form = StartupDocument();
    const QImage image = RenderDocument(*form, 1);
    ASSERT_EQ(image.size(), QSize(105, 130));
    // Raised frame, width 4, silver: light outer top, dark outer bottom, plain rings between.
    EXPECT_TRUE(pixelIs(image, 50, 0, grey(255)));
    EXPECT_TRUE(pixelIs(image, 50, 129, qRgb(122, 122, 122)));
    EXPECT_TRUE(pixelIs(image, 50, 2, grey(192)));
    EXPECT_TRUE(pixelIs(image, 102, 60, grey(192)));
    // The inner ring of the frame, one pixel inside the border width, meets the buttons.
    EXPECT_TRUE(pixelIs(image, 100, 60, grey(255)));
    EXPECT_TRUE(pixelIs(image, 50, 125, grey(255)));
    EXPECT_TRUE(pixelIs(image, 4, 60, qRgb(122, 122, 122)));
    // The four buttons sit inside the 5-pixel frame, stacked 30 pixels apart from (5, 5).
    for (int position = 0; position < 4; ++position) {
        TTazuPanel* panel = form->panel(1, form->slotAt(position));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(QRect(panel->Left(), panel->Top(), panel->Width(), panel->Height()),
                  QRect(5, 5 + 30 * position, 95, 30));
        // With nothing selected, the composed picture must hold each button's own cache unchanged.
        EXPECT_TRUE(imagesEqual(image.copy(5, 5 + 30 * position, 95, 30), panel->paintCache)) << position;
    }
}

TEST(RenderDocumentTest, EveryButtonInTheChosenStateWithoutSelectionMarks)
{
    const auto form = StartupDocument();
    const int slot = form->slotAt(1);
    // The second button is selected in all three states, so a mark would show in any of them.
    for (int s = 1; s <= 3; ++s)
        form->panel(s, slot)->Setselected(true);
    const QImage state2 = RenderDocument(*form, 2);
    TTazuPanel* panel = form->panel(2, slot);
    QImage unmarked;
    renderButtonPicture(*panel, *form, unmarked, false);
    // The composed state-2 picture must match the unmarked rendering, although the button is
    // selected.
    EXPECT_TRUE(imagesEqual(state2.copy(panel->Left(), panel->Top(), 95, 30), unmarked));
    // The state-2 text is yellow; state 1 has none.
    auto hasYellow = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) == qRgb(255, 255, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasYellow(state2));
    EXPECT_FALSE(hasYellow(RenderDocument(*form, 1)));
    // The state's own cache keeps its selection mark for the editor.
    PaintButton(*panel, *form);
    EXPECT_FALSE(imagesEqual(panel->paintCache, unmarked));
}

TEST(RenderDocumentTest, TransparentButtonShowsTheAppletAndLaterButtonsLieOnTop)
{
    const auto form = StartupDocument();
    form->SetbkColor(makeColor(10, 90, 10));
    TTazuPanel* first = form->panel(1, form->slotAt(0));
    // With no background, border or caption, the first button shows only the applet beneath it.
    first->SettransparentBk(true);
    first->SetborderWidth(0);
    first->SetCaption(QString());
    TTazuPanel* second = form->panel(1, form->slotAt(1));
    // The second button now overlaps the first from (20, 15).
    second->SetBounds(20, 15, 95, 30);
    const QImage image = RenderDocument(*form, 1);
    // (10, 10) lies in the first button only, so it shows the applet colour.
    EXPECT_TRUE(pixelIs(image, 10, 10, qRgb(10, 90, 10)));
    // Only 85 columns are compared: the button spans 20 to 115, but the applet is 105 wide.
    EXPECT_TRUE(imagesEqual(image.copy(20, 15, 85, 30), second->paintCache.copy(0, 0, 85, 30)));
}

} // namespace
