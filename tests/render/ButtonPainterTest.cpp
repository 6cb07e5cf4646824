/*
 * Tests DrawButton and PaintButton on a TTazuPanel, a button state built on a TTazuForm applet.
 * The cases cover its default look, the highlight box, the selection outline, a transparent
 * background copied from the applet's paintCache, picture placement inside the button's border,
 * and cache reuse. The first test expects the default to be a 95 x 30 button with a black-to-navy
 * gradient inside a lowered 2-wide bump. The ButtonPaintCache tests check that PaintButton's cache
 * holds only the part of the button on the applet, placed by paintCache.offset, and compare it
 * with the whole picture from renderButtonPicture.
 */
#include "render/ButtonPainter.h"
#include "render/AppletPainter.h"
#include "render/ColorRules.h"
#include "tests/render/PixelAssert.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ButtonPainterTest : public ::testing::Test {
protected:
    // The caption is cleared, so no text shows in the pixel checks.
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
    // Column x takes blue round(x * 128 / 91), rounding halves to even. For example, column 92
    // gives 129.4, which rounds to 129, as the last check expects.
    for (int x = 2; x <= 92; ++x)
        for (int y = 2; y <= 27; ++y)
            expected.setPixel(x, y, qRgb(0, 0, std::clamp(roundHalfEven(x * inc), 0, 255)));
    // Lowered bump: shade A (top, left) darkens, shade B (bottom, right) lightens; 48 then 24.
    for (int i = 0; i < 2; ++i) {
        // The shifts are 24 * 2 = 48 on ring 0 and 24 on ring 1 from navy (0, 0, 128). Red and
        // green cannot go below 0, so the dark shade changes only blue.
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
    // The bottom and right lines are written last, so they own the corners they share with the top
    // and left lines.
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
    // The highlight covers only ring 0; ring 1 keeps its dark shade, 128 - 24 = 104.
    EXPECT_TRUE(pixelIs(panel.paintCache, 1, 1, qRgb(0, 0, 104)));
}

struct TSelectionCase {
    TColor bk;
    QRgb mark;
};

class SelectionMarkTest : public ButtonPainterTest, public ::testing::WithParamInterface<TSelectionCase> {};

TEST_P(SelectionMarkTest, DottedOutlineInTheContrastColour)
{
    // A plain button leaves only the outline differing from the background, so every other pixel
    // can be checked against it.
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
            // The outline is inset by 2 on every side: columns 2 and 92 and rows 2 and 27.
            const bool onOutline =
                ((x == 2 || x == 92) && y >= 2 && y <= 27) || ((y == 2 || y == 27) && x >= 2 && x <= 92);
            if (!onOutline) {
                ASSERT_TRUE(pixelIs(cache, x, y, bk));
            }
        }
    // Clearing the selection and marking the state modified makes PaintButton repaint without the
    // outline.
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
    // The gradient and grid give the applet varied pixels, so a wrong copy offset would show up.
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
    // The stretched red picture must not appear, since the cache is expected to equal the applet
    // region exactly.
    panel.picture = filledImage(40, 25, qRgb(255, 0, 0));
    panel.SetimageStyle(5);
    DrawButton(panel, form);
    EXPECT_TRUE(imagesEqual(panel.paintCache, form.paintCache.copy(10, 20, 40, 25)));

    // The state's border and highlight are drawn over the backdrop; a move re-takes it.
    panel.SetborderStyle(1);
    panel.SetshowHighlight(true);
    // Moving a transparent state marks it modified, because its backdrop changes. At (30, 40),
    // button pixel (20, 10) is applet pixel (50, 50).
    panel.SetBounds(30, 40, 40, 25);
    EXPECT_TRUE(panel.modified());
    PaintButton(panel, form);
    EXPECT_TRUE(pixelIs(panel.paintCache, 0, 0, rgbOf(panel.highlightColor())));
    EXPECT_TRUE(pixelIs(panel.paintCache, 20, 10, form.paintCache.pixel(50, 50)));
}

TEST_F(ButtonPainterTest, TransparentStatePartlyOffTheAppletHoldsItsPartOnTheApplet)
{
    form.SetClientSize(20, 20);
    form.SetborderWidth(0);
    PaintApplet(form);
    panel.SettransparentBk(true);
    panel.SetborderWidth(0);
    // Only 5 x 5 of the 10 x 10 button at (15, 15) lies on the 20 x 20 applet, and the cache holds
    // just that part.
    panel.SetBounds(15, 15, 10, 10);
    DrawButton(panel, form);
    EXPECT_EQ(panel.paintCache.size(), QSize(5, 5));
    EXPECT_TRUE(pixelIs(panel.paintCache, 2, 2, grey(0)));
}

TEST_F(ButtonPainterTest, ImagePlacementUsesTheButtonBorderWidth)
{
    makePlain(0);
    panel.SetborderWidth(3);
    panel.SetborderStyle(0);
    panel.SetimageStyle(3);
    panel.picture = filledImage(10, 6, qRgb(0, 255, 0));
    DrawButton(panel, form);
    // Style 3 puts the picture at x = 95 - 3 - 10 = 82 and y = (30 - 6) / 2 = 12, so it spans
    // columns 82 to 91 and rows 12 to 17.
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
    // An opaque state does not depend on the applet beneath it, so moving it alone does not
    // repaint.
    EXPECT_FALSE(PaintButton(panel, form));
    panel.SetWidth(60);
    // A change of width forces a rebuild at the new size.
    EXPECT_TRUE(PaintButton(panel, form));
    EXPECT_EQ(panel.paintCache.size(), QSize(60, 30));
    panel.SetfontColor(makeColor(1, 2, 3));
    EXPECT_TRUE(PaintButton(panel, form));
    EXPECT_FALSE(PaintButton(panel, form));
}

} // namespace

namespace {

// A picture with a transparent corner, for the placements.
QImage testPicture()
{
    // Pixels with x + y < 6 are fully transparent, giving a triangular corner through which the
    // background shows.
    QImage picture(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            picture.setPixel(x, y, x + y < 6 ? 0u : qRgb(x * 11, y * 15, (x * y) & 255));
    return picture;
}

} // namespace

TEST(ButtonPaintCache, HoldsOnlyThePartOnTheAppletWithTheWholePicturesPixels)
{
    TTazuForm form;
    form.SetClientSize(200, 100);
    form.Setfade(true);
    form.SetfadeColor(makeColor(250, 200, 0));
    form.SetborderWidth(3);
    form.SetbdrStyle(2);
    form.Setmodif(true);
    PaintApplet(form);

    // Each look is applied to a new panel for each place, so settings never carry over between
    // combinations.
    const std::pair<const char*, std::function<void(TTazuPanel&)>> looks[] = {
        {"gradient in a bump, with text",
         [](TTazuPanel& p) {
             p.SetCaption("Left top\r\nand more words that wrap");
             p.SetfontShadow(true);
         }},
        {"plain in a raised frame, right text",
         [](TTazuPanel& p) {
             p.Setfade(false);
             p.SetborderStyle(1);
             p.Setraised(true);
             p.SetborderWidth(4);
             p.SetfontAlignment(3);
         }},
        {"transparent with highlight and selection",
         [](TTazuPanel& p) {
             p.SettransparentBk(true);
             p.SetshowHighlight(true);
             p.Setselected(true);
         }},
        {"centred picture in a bevel",
         [](TTazuPanel& p) {
             p.picture = testPicture();
             p.SetimageStyle(1);
             p.SetborderStyle(2);
             p.SetborderWidth(6);
         }},
        {"free picture",
         [](TTazuPanel& p) {
             p.picture = testPicture();
             p.SetimageStyle(0);
             p.SetimageX(-7);
             p.SetimageY(9);
         }},
        {"tiled picture",
         [](TTazuPanel& p) {
             p.picture = testPicture();
             p.SetimageStyle(4);
         }},
        {"stretched picture",
         [](TTazuPanel& p) {
             p.picture = testPicture();
             p.SetimageStyle(5);
         }},
        {"right picture, wide bump",
         [](TTazuPanel& p) {
             p.picture = testPicture();
             p.SetimageStyle(3);
             p.SetborderWidth(30);
             p.SetborderShading(9);
         }},
    };
    // The places cover a button fully on the applet, one crossing each pair of edges, one crossing
    // every edge, one entirely off the applet, and one wider than the applet.
    const QRect places[] = {
        {5, 5, 95, 30},       // on the applet
        {150, 80, 120, 60},   // over the right and bottom edges
        {-40, -10, 100, 50},  // over the left and top edges
        {-30, -20, 300, 200}, // over every edge
        {250, 20, 40, 40},    // beside the applet
        {10, 90, 333, 10},    // a wide button whose text wraps beyond the applet
    };
    for (const auto& [look, make] : looks)
        for (const QRect& place : places) {
            TTazuPanel panel(&form);
            make(panel);
            panel.SetBounds(place.x(), place.y(), place.width(), place.height());
            QImage whole;
            // The whole picture is rendered unclipped, for reference, before PaintButton builds
            // the clipped cache.
            renderButtonPicture(panel, form, whole, true);
            ASSERT_TRUE(PaintButton(panel, form));
            // part is the applet's 200 x 100 area expressed in button coordinates and intersected
            // with the button. For example, the place (-40, -10, 100, 50) gives (40, 10, 60, 40).
            const QRect part = QRect(0, 0, place.width(), place.height())
                                   .intersected(QRect(-place.topLeft(), QSize(200, 100)));
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5")
                                      .arg(QLatin1String(look))
                                      .arg(place.x())
                                      .arg(place.y())
                                      .arg(place.width())
                                      .arg(place.height());
            EXPECT_EQ(panel.paintCache.size(), part.size()) << qPrintable(where);
            // A button beside the applet gets an empty cache, so there is nothing more to compare.
            if (part.isEmpty())
                continue;
            EXPECT_EQ(panel.paintCache.offset(), part.topLeft()) << qPrintable(where);
            EXPECT_TRUE(imagesEqual(panel.paintCache, whole.copy(part))) << qPrintable(where);
            // Up to date until a part that it does not hold comes onto the applet.
            EXPECT_FALSE(PaintButton(panel, form)) << qPrintable(where);
            // Moving one pixel to the left brings a new column into view only when the button
            // crosses the applet's right edge.
            panel.SetBounds(place.x() - 1, place.y(), place.width(), place.height());
            const QRect moved = QRect(0, 0, place.width(), place.height())
                                    .intersected(QRect(-place.topLeft() + QPoint(1, 0), QSize(200, 100)));
            // PaintButton must repaint exactly when the cached part does not contain the new
            // visible part, or when the state is transparent, since its backdrop moved.
            EXPECT_EQ(PaintButton(panel, form), !part.contains(moved) || panel.transparentBk())
                << qPrintable(where);
            EXPECT_TRUE(QRect(panel.paintCache.offset(), panel.paintCache.size()).contains(moved))
                << qPrintable(where);
        }
}

TEST(ButtonPaintCache, AHugeButtonCostsNoMoreThanTheApplet)
{
    TTazuForm form;
    form.SetClientSize(300, 200);
    TTazuPanel panel(&form);
    // The visible part is x from 29000 to 29299 and y from 29900 to 29999, because the button ends
    // 100 rows into the applet. That gives 300 x 100 pixels whatever the button's full size.
    panel.SetBounds(-29000, -29900, 30000, 30000);
    panel.SetCaption("Huge");
    PaintButton(panel, form);
    EXPECT_EQ(panel.paintCache.size(), QSize(300, 100));
    EXPECT_EQ(panel.paintCache.offset(), QPoint(29000, 29900));
    // Its lowered bump border runs along the bottom edge there, as on a small button.
    EXPECT_TRUE(pixelIs(panel.paintCache, 150, 99, qRgb(48, 48, 176)));
    // Row 99 is ring 0 of the bump, 128 + 48 on blue with 48 on red and green, and row 98 is ring
    // 1, with 24 on red and green and 152 on blue.
    EXPECT_TRUE(pixelIs(panel.paintCache, 150, 98, qRgb(24, 24, 152)));
}
