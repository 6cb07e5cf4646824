#include "render/ButtonPainter.h"
#include "render/AppletPainter.h"
#include "render/ColorRules.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

class ButtonPainterTest : public ::testing::Test {
protected:
    ButtonPainterTest() : panel(&form) { panel.SetCaption(QString()); }

    // A plain button: one colour, no border, no text.
    void makePlain(TColor bk)
    {
        panel.Setfade(false);
        panel.SetbkColor(bk);
        panel.SetborderWidth(0);
    }

    TTazuForm form;
    TTazuPanel panel;
};

TEST_F(ButtonPainterTest, DefaultStateIsGradientInsideALoweredBump)
{
    DrawButton(panel, form);
    const QImage& cache = panel.paintCache;
    ASSERT_EQ(cache.size(), QSize(95, 30));
    QImage expected = filledImage(95, 30, grey(0));
    // Black to navy over 91 steps, starting at column 2.
    const double inc = 128.0 / 91;
    for (int x = 2; x <= 92; ++x)
        for (int y = 2; y <= 27; ++y)
            expected.setPixel(x, y, qRgb(0, 0, std::clamp(roundHalfEven(x * inc), 0, 255)));
    // Lowered bump: shade A (top, left) darkens, shade B (bottom, right) lightens; 48 then 24.
    for (int i = 0; i < 2; ++i) {
        const int a = 24 * (2 - i);
        const QRgb dark = qRgb(0, 0, 128 - a);
        const QRgb light = qRgb(a, a, 128 + a);
        for (int x = i; x <= 93 - i; ++x)
            expected.setPixel(x, i, dark);
        for (int y = i; y <= 28 - i; ++y)
            expected.setPixel(i, y, dark);
        for (int x = i; x <= 94 - i; ++x)
            expected.setPixel(x, 29 - i, light);
        for (int y = i; y <= 28 - i; ++y)
            expected.setPixel(94 - i, y, light);
    }
    EXPECT_TRUE(imagesEqual(cache, expected));
    EXPECT_TRUE(pixelIs(cache, 0, 0, qRgb(0, 0, 80)));
    EXPECT_TRUE(pixelIs(cache, 1, 28, qRgb(24, 24, 152)));
    EXPECT_TRUE(pixelIs(cache, 92, 27, qRgb(0, 0, 129)));
}

TEST_F(ButtonPainterTest, HighlightBoxIsTheWholeOutlineOverTheBorder)
{
    panel.SetshowHighlight(true);
    panel.SethighlightColor(makeColor(255, 255, 0));
    DrawButton(panel, form);
    const QRgb yellow = qRgb(255, 255, 0);
    for (int x = 0; x < 95; ++x) {
        ASSERT_TRUE(pixelIs(panel.paintCache, x, 0, yellow));
        ASSERT_TRUE(pixelIs(panel.paintCache, x, 29, yellow));
    }
    for (int y = 0; y < 30; ++y) {
        ASSERT_TRUE(pixelIs(panel.paintCache, 0, y, yellow));
        ASSERT_TRUE(pixelIs(panel.paintCache, 94, y, yellow));
    }
    EXPECT_TRUE(pixelIs(panel.paintCache, 1, 1, qRgb(0, 0, 104)));
}

struct TSelectionCase {
    TColor bk;
    QRgb mark;
};

class SelectionMarkTest : public ButtonPainterTest, public ::testing::WithParamInterface<TSelectionCase> {};

TEST_P(SelectionMarkTest, DottedOutlineInTheContrastColour)
{
    makePlain(GetParam().bk);
    panel.Setselected(true);
    DrawButton(panel, form);
    const QImage& cache = panel.paintCache;
    const QRgb bk = rgbOf(GetParam().bk);
    const QRgb mark = GetParam().mark;
    for (QPoint corner : {QPoint(2, 2), QPoint(92, 2), QPoint(2, 27), QPoint(92, 27)})
        EXPECT_TRUE(pixelIs(cache, corner.x(), corner.y(), mark));
    // Dotted: every other pixel along each side.
    EXPECT_TRUE(pixelIs(cache, 3, 2, bk));
    EXPECT_TRUE(pixelIs(cache, 4, 2, mark));
    EXPECT_TRUE(pixelIs(cache, 2, 3, bk));
    EXPECT_TRUE(pixelIs(cache, 92, 4, mark));
    // Nothing outside the outline or inside it.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 95; ++x) {
            const bool onOutline =
                ((x == 2 || x == 92) && y >= 2 && y <= 27) || ((y == 2 || y == 27) && x >= 2 && x <= 92);
            if (!onOutline) {
                ASSERT_TRUE(pixelIs(cache, x, y, bk));
            }
        }
    panel.Setselected(false);
    panel.Setmodified(true);
    PaintButton(panel, form);
    EXPECT_TRUE(imagesEqual(panel.paintCache, filledImage(95, 30, bk)));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, SelectionMarkTest,
                         ::testing::Values(TSelectionCase{makeColor(255, 255, 255), grey(0)},
                                           TSelectionCase{makeColor(0, 0, 0), grey(255)},
                                           TSelectionCase{makeColor(200, 40, 128), qRgb(0, 255, 0)}));

TEST_F(ButtonPainterTest, TransparentStateShowsTheAppletBeneathIt)
{
    form.SetClientSize(120, 80);
    form.Setfade(true);
    form.SetbkColor(0);
    form.SetfadeColor(makeColor(240, 120, 0));
    form.SetborderWidth(0);
    form.Setgrid(true);
    form.SetgridX(7);
    form.SetgridY(5);
    PaintApplet(form);

    panel.SetBounds(10, 20, 40, 25);
    panel.SettransparentBk(true);
    panel.SetborderWidth(2);
    panel.SetborderStyle(0);
    panel.picture = filledImage(40, 25, qRgb(255, 0, 0));
    panel.SetimageStyle(5);
    DrawButton(panel, form);
    EXPECT_TRUE(imagesEqual(panel.paintCache, form.paintCache.copy(10, 20, 40, 25)));

    // The state's border and highlight are drawn over the backdrop; a move re-takes it.
    panel.SetborderStyle(1);
    panel.SetshowHighlight(true);
    panel.SetBounds(30, 40, 40, 25);
    EXPECT_TRUE(panel.modified());
    PaintButton(panel, form);
    EXPECT_TRUE(pixelIs(panel.paintCache, 0, 0, rgbOf(panel.highlightColor())));
    EXPECT_TRUE(pixelIs(panel.paintCache, 20, 10, form.paintCache.pixel(50, 50)));
}

TEST_F(ButtonPainterTest, TransparentStateOffTheAppletKeepsItsCacheBackground)
{
    form.SetClientSize(20, 20);
    form.SetborderWidth(0);
    PaintApplet(form);
    panel.SettransparentBk(true);
    panel.SetborderWidth(0);
    panel.SetBounds(15, 15, 10, 10);
    DrawButton(panel, form);
    EXPECT_TRUE(pixelIs(panel.paintCache, 2, 2, grey(0)));
    EXPECT_TRUE(pixelIs(panel.paintCache, 7, 7, grey(255)));
}

TEST_F(ButtonPainterTest, ImagePlacementUsesTheButtonBorderWidth)
{
    makePlain(0);
    panel.SetborderWidth(3);
    panel.SetborderStyle(0);
    panel.SetimageStyle(3);
    panel.picture = filledImage(10, 6, qRgb(0, 255, 0));
    DrawButton(panel, form);
    EXPECT_TRUE(pixelIs(panel.paintCache, 82, 12, qRgb(0, 255, 0)));
    EXPECT_TRUE(pixelIs(panel.paintCache, 91, 17, qRgb(0, 255, 0)));
    EXPECT_TRUE(pixelIs(panel.paintCache, 92, 12, grey(0)));
    EXPECT_TRUE(pixelIs(panel.paintCache, 81, 12, grey(0)));
}

TEST_F(ButtonPainterTest, CacheReusedUntilStaleOrResized)
{
    EXPECT_TRUE(PaintButton(panel, form));
    EXPECT_FALSE(panel.modified());
    EXPECT_FALSE(PaintButton(panel, form));
    // An opaque state that moves keeps its picture.
    panel.SetBounds(40, 40, 95, 30);
    EXPECT_FALSE(PaintButton(panel, form));
    panel.SetWidth(60);
    EXPECT_TRUE(PaintButton(panel, form));
    EXPECT_EQ(panel.paintCache.size(), QSize(60, 30));
    panel.SetfontColor(makeColor(1, 2, 3));
    EXPECT_TRUE(PaintButton(panel, form));
    EXPECT_FALSE(PaintButton(panel, form));
}

} // namespace
