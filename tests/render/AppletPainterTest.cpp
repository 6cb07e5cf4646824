/*
 * Tests how DrawBorder and PaintApplet fill a TTazuForm's paintCache. The cases cover picture
 * placement for each image style, tiling, grid dots, the gradient background and when the cache is
 * rebuilt. The fixture sets a 300 x 200 applet with a black background, no border and no gradient,
 * so only what a test adds differs from black. extentOf gives the bounding box of one colour to
 * compare with expected rectangles. AppletBandTest paints a tall applet and compares it with the
 * same scene built from fadeBackground and placePicture on a white image.
 */
#include "render/AppletPainter.h"
#include "render/ColorRules.h"
#include "render/PictureDrawing.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

// An applet with no border and a plain background, so only what a test adds shows.
class AppletPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetClientSize(300, 200);
        form.SetbkColor(makeColor(0, 0, 0));
        form.SetborderWidth(0);
        form.Setfade(false);
    }

    // A picture of one colour with a transparent top-left pixel.
    static QImage picture(int w, int h, QRgb color)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(color);
        // The transparent pixel is excluded from the picture's colour, so extentOf stops short of
        // a corner only when that corner falls inside the applet.
        image.setPixel(0, 0, qRgba(0, 0, 0, 0));
        return image;
    }

    // The bounding box of the pixels of `color`.
    static QRect extentOf(const QImage& image, QRgb color)
    {
        QRect box;
        // Pixels are ORed with full alpha so that they are compared by colour alone. box starts
        // null, and each |= grows it to the union of the matches.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    TTazuForm form;
};

struct TPlacementCase {
    quint8 style;
    int iw, ih;
    qint16 borderWidth;
    QRect expected; // where the picture's pixels land, clipped to the applet
};

class AppletPlacementTest : public AppletPainterTest, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(AppletPlacementTest, PicturePlacedByStyle)
{
    const TPlacementCase& c = GetParam();
    // A style-0 border draws nothing, so the border width only moves the picture.
    form.SetbdrStyle(0);
    // Every case sets imageX to -7 and imageY to 12, but only style 0 uses them.
    form.SetborderWidth(c.borderWidth);
    form.SetimageStyle(c.style);
    form.SetimageX(-7);
    form.SetimageY(12);
    form.picture = picture(c.iw, c.ih, qRgb(200, 10, 10));
    DrawBorder(form);
    EXPECT_EQ(extentOf(form.paintCache, qRgb(200, 10, 10)), c.expected);
    // The transparent corner of a picture drawn at a point keeps the background beneath it.
    if (c.style >= 1 && c.style <= 3 && c.expected.left() > 0 && c.expected.top() > 0) {
        EXPECT_TRUE(pixelIs(form.paintCache, c.expected.left(), c.expected.top(), grey(0)));
    }
}

// The worked placements are as follows. Style 1 centres: (300 - 151) / 2 = 74 and (200 - 51) / 2 =
// 74. Style 0 puts 20 x 10 at (-7, 12), which is clipped to 13 columns. Style 2 goes to x = border
// 6, y = (200 - 10) / 2 = 95. Style 3 goes to x = 300 - 6 - 20 = 274. An odd height of 11 gives y
// = 94. Style 5 stretches over the whole applet, and style 6 draws nothing.
INSTANTIATE_TEST_SUITE_P(Styles, AppletPlacementTest,
                         ::testing::Values(TPlacementCase{1, 151, 51, 0, QRect(74, 74, 151, 51)},
                                           TPlacementCase{1, 301, 201, 0, QRect(0, 0, 300, 200)},
                                           TPlacementCase{1, 302, 202, 0, QRect(0, 0, 300, 200)},
                                           TPlacementCase{0, 20, 10, 0, QRect(0, 12, 13, 10)},
                                           TPlacementCase{2, 20, 10, 6, QRect(6, 95, 20, 10)},
                                           TPlacementCase{3, 20, 10, 6, QRect(274, 95, 20, 10)},
                                           TPlacementCase{2, 20, 11, 6, QRect(6, 94, 20, 11)},
                                           TPlacementCase{5, 7, 3, 4, QRect(0, 0, 300, 200)},
                                           TPlacementCase{6, 20, 10, 0, QRect()}));

TEST_F(AppletPainterTest, CentredPictureTruncatesNegativeHalves)
{
    // 301 x 201 lands at (0, 0) and 302 x 202 at (-1, -1): tell them apart by a marked pixel.
    form.SetimageStyle(1);
    // The picture has no alpha, so every pixel is painted, and the mark at (1, 1) alone locates
    // the picture.
    QImage image(302, 202, QImage::Format_RGB32);
    image.fill(qRgb(9, 9, 9));
    image.setPixel(1, 1, qRgb(250, 0, 0));
    form.picture = image;
    DrawBorder(form);
    EXPECT_TRUE(pixelIs(form.paintCache, 0, 0, qRgb(250, 0, 0)));
    // (300 - 301) / 2 truncates to 0, so this picture keeps its mark at (1, 1), while 302 wide
    // gave exactly -1.
    form.picture = image.copy(0, 0, 301, 201);
    DrawBorder(form);
    EXPECT_TRUE(pixelIs(form.paintCache, 1, 1, qRgb(250, 0, 0)));
}

TEST_F(AppletPainterTest, TileCoversTheAppletFromTheOrigin)
{
    // Tiles start at the applet's origin, not inside the 5-pixel border, and bdrStyle 0 leaves
    // them uncovered.
    form.SetimageStyle(4);
    form.SetborderWidth(5);
    form.SetbdrStyle(0);
    QImage tile(100, 100, QImage::Format_ARGB32);
    tile.fill(qRgb(0, 200, 0));
    tile.setPixel(0, 0, qRgb(255, 0, 255));
    tile.setPixel(99, 99, qRgba(0, 0, 0, 0));
    form.picture = tile;
    DrawBorder(form);
    int corners = 0;
    // The magenta pixel is each tile's top-left pixel. 100-pixel tiles over 300 x 200 start at x =
    // 0, 100, 200 and y = 0, 100, giving six such pixels.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if ((form.paintCache.pixel(x, y) | 0xFF000000u) == qRgb(255, 0, 255))
                ++corners;
    // Rows 0, 1 and columns 0, 1, 2 lie inside; row 2 and column 3 are clipped away.
    EXPECT_EQ(corners, 6);
    // (200, 100) is the top-left pixel of the last tile fully inside the applet.
    EXPECT_TRUE(pixelIs(form.paintCache, 200, 100, qRgb(255, 0, 255)));
    // (199, 199) is pixel (99, 99) of a tile, which is transparent, so the black background shows
    // there.
    EXPECT_TRUE(pixelIs(form.paintCache, 199, 199, grey(0)));
    EXPECT_TRUE(pixelIs(form.paintCache, 2, 2, qRgb(0, 200, 0)));
}

TEST_F(AppletPainterTest, GridDotsInContrastColourUnderTheBorder)
{
    // Dots fall where both coordinates are multiples of the spacing, in white against black. The
    // 1-wide style-2 border of grey 100 is then drawn over them: 170 on top and left, 30 on bottom
    // and right.
    form.Setgrid(true);
    form.SetgridX(10);
    form.SetgridY(10);
    form.SetbdrStyle(2);
    form.SetborderWidth(1);
    form.SetborderColor(makeColor(100, 100, 100));
    DrawBorder(form);
    QImage expected = filledImage(300, 200, grey(0));
    for (int y = 0; y < 200; y += 10)
        for (int x = 0; x < 300; x += 10)
            expected.setPixel(x, y, grey(255));
    for (int x = 0; x < 300; ++x) {
        expected.setPixel(x, 0, grey(170));
        expected.setPixel(x, 199, grey(30));
    }
    for (int y = 0; y < 200; ++y) {
        expected.setPixel(0, y, grey(170));
        expected.setPixel(299, y, grey(30));
    }
    // The top-right and bottom-left corners take the bottom and right shade, because those lines
    // are drawn last.
    expected.setPixel(299, 0, grey(30));
    expected.setPixel(0, 199, grey(30));
    EXPECT_TRUE(imagesEqual(form.paintCache, expected));
}

TEST_F(AppletPainterTest, GridDotsOnALightBackgroundAreBlack)
{
    form.SetbkColor(makeColor(200, 200, 200));
    form.Setgrid(true);
    form.SetgridX(7);
    form.SetgridY(50);
    DrawBorder(form);
    // 294 is 42 * 7 and 150 is 3 * 50, so a dot falls at (294, 150). The next column, and row 49,
    // get none.
    EXPECT_TRUE(pixelIs(form.paintCache, 294, 150, grey(0)));
    EXPECT_TRUE(pixelIs(form.paintCache, 295, 150, grey(200)));
    EXPECT_TRUE(pixelIs(form.paintCache, 7, 49, grey(200)));
}

TEST_F(AppletPainterTest, ZeroSpacingShowsNoDots)
{
    form.Setgrid(true);
    // Zero or negative spacing on either axis must give no dots at all, including none at the
    // origin.
    for (auto [gx, gy] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-10, 10}}) {
        form.SetgridX(gx);
        form.SetgridY(gy);
        DrawBorder(form);
        EXPECT_TRUE(imagesEqual(form.paintCache, filledImage(300, 200, grey(0)))) << gx << " " << gy;
    }
}

TEST_F(AppletPainterTest, GradientWithoutBorderStyleKeepsTheRing)
{
    form.SetbkColor(makeColor(0, 0, 0));
    form.SetfadeColor(makeColor(0, 0, 255));
    form.Setfade(false);
    // This first paint leaves the whole cache in (9, 8, 7) at the same size that the faded paint
    // reuses.
    form.SetbkColor(makeColor(9, 8, 7));
    DrawBorder(form);
    form.Setfade(true);
    form.SetbkColor(makeColor(0, 0, 0));
    form.SetborderWidth(3);
    // bdrStyle 7 draws no border, so the 3-wide ring outside the gradient keeps what the previous
    // paint left in the cache.
    form.SetbdrStyle(7);
    DrawBorder(form);
    EXPECT_TRUE(pixelIs(form.paintCache, 1, 100, qRgb(9, 8, 7)));
    EXPECT_TRUE(pixelIs(form.paintCache, 150, 198, qRgb(9, 8, 7)));
    EXPECT_TRUE(pixelIs(form.paintCache, 3, 3, qRgb(0, 0, 3)));
}

TEST_F(AppletPainterTest, CacheRebuiltOnlyWhenStaleOrResized)
{
    // PaintApplet returns true only when it rebuilt the cache, and it clears modif when it does.
    EXPECT_TRUE(PaintApplet(form));
    EXPECT_FALSE(form.modif());
    EXPECT_FALSE(PaintApplet(form));
    // A rebuild would repaint this pixel.
    form.paintCache.setPixel(50, 50, qRgb(1, 2, 3));
    // Without a change of state or size, the hand-set pixel survives, which proves the cache was
    // not repainted.
    EXPECT_FALSE(PaintApplet(form));
    EXPECT_TRUE(pixelIs(form.paintCache, 50, 50, qRgb(1, 2, 3)));

    // A new size alone forces a rebuild, even though modif stays clear.
    form.SetClientSize(310, 200);
    EXPECT_TRUE(PaintApplet(form));
    EXPECT_EQ(form.paintCache.size(), QSize(310, 200));
    EXPECT_TRUE(pixelIs(form.paintCache, 50, 50, grey(0)));

    // Setting a colour marks the form modified, which is what makes the next PaintApplet rebuild.
    form.SetbkColor(makeColor(0, 0, 90));
    EXPECT_TRUE(form.modif());
    EXPECT_TRUE(PaintApplet(form));
    EXPECT_TRUE(pixelIs(form.paintCache, 50, 50, qRgb(0, 0, 90)));
    EXPECT_FALSE(PaintApplet(form));
}

TEST_F(AppletPainterTest, EmptyClientAreaPaintsNothing)
{
    // A zero width yields a null cache even with a border set; nothing is painted.
    form.SetClientSize(0, 50);
    form.SetborderWidth(4);
    form.SetbdrStyle(1);
    DrawBorder(form);
    EXPECT_TRUE(form.paintCache.isNull());
}

} // namespace

namespace {

struct TBandCase {
    quint8 style;
    bool fade;
};

class AppletBandTest : public ::testing::TestWithParam<TBandCase> {};

// The cache is painted in bands of rows; a tall applet must look as if painted in one piece.
TEST_P(AppletBandTest, TallAppletMatchesOnePiecePainting)
{
    TTazuForm form;
    form.SetClientSize(230, 700);
    form.SetbkColor(makeColor(10, 20, 30));
    form.SetfadeColor(makeColor(250, 140, 30));
    form.Setfade(GetParam().fade);
    form.SetborderWidth(3);
    form.SetbdrStyle(0);
    form.SetimageStyle(GetParam().style);
    form.SetimageX(-5);
    form.SetimageY(250);
    QImage picture(31, 17, QImage::Format_ARGB32);
    // Every third diagonal is transparent, so the fill beneath shows through a picture at any
    // placement.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x)
            picture.setPixel(x, y, (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgb(x * 8, y * 15, 77));
    form.picture = picture;
    DrawBorder(form);

    // A new cache starts white; the gradient leaves the ring of the border width alone.
    QImage expected = filledImage(230, 700, qRgb(255, 255, 255));
    if (GetParam().fade)
        fadeBackground(form.bkColor(), form.fadeColor(), expected, 230, 700, 3);
    else
        expected.fill(rgbOf(form.bkColor()));
    // The reference is placed with the same style, offsets and border width as the form, over the
    // whole 230 x 700 in one call.
    placePicture(expected, picture, GetParam().style, -5, 250, 3, 230, 700);
    EXPECT_TRUE(imagesEqual(form.paintCache, expected));
}

// Covers each image style at least once, tiling both with and without the gradient.
INSTANTIATE_TEST_SUITE_P(Styles, AppletBandTest,
                         ::testing::Values(TBandCase{0, true}, TBandCase{1, false}, TBandCase{2, true},
                                           TBandCase{3, false}, TBandCase{4, true}, TBandCase{4, false},
                                           TBandCase{5, true}));

} // namespace
