/*
 * Tests drawBorderStyle, which draws the rings of a TBorderStyle over an image, and bumpAmount,
 * which gives the shading of each ring of a style-3 border. bordered first fills the image with
 * Marker, so pixels the border leaves alone stay recognisable. Styles 1, 2 and 3 are checked under
 * the names frame, bevel and bump. A style outside them, or a width of zero or less, draws
 * nothing. referenceRings repeats the ring rules line by line, and the parameterised test requires
 * drawBorderStyle to match it pixel for pixel at several sizes.
 */
#include "render/Borders.h"
#include "render/ColorRules.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

const QRgb Marker = qRgb(1, 2, 3);

// The aggregate's fields are style, raised, width, colour and shading, in that order.
QImage bordered(int w, int h, const TBorderStyle& border)
{
    QImage image = filledImage(w, h, Marker);
    drawBorderStyle(image, w, h, border);
    return image;
}

TEST(FrameBorderTest, RaisedWidthOneInGrey128)
{
    const int w = 8, h = 6;
    // The two shades are the border colour plus and minus 70: 198 and 58 for grey 128.
    const QImage image = bordered(w, h, {1, true, 1, makeColor(128, 128, 128), 0});
    QImage expected = filledImage(w, h, Marker);
    auto row = [&](int y, int x0, int x1, QRgb c) {
        for (int x = x0; x <= x1; ++x)
            expected.setPixel(x, y, c);
    };
    auto col = [&](int x, int y0, int y1, QRgb c) {
        for (int y = y0; y <= y1; ++y)
            expected.setPixel(x, y, c);
    };
    // Ring 1 starts in the border colour, then the lines in their drawing order.
    row(1, 1, w - 2, grey(128));
    row(h - 2, 1, w - 2, grey(128));
    col(1, 1, h - 2, grey(128));
    col(w - 2, 1, h - 2, grey(128));
    // Ring 0 takes the light shade on top and left, and ring 1 takes it on bottom and right. Ring
    // 0's bottom and right and ring 1's top and left are dark. A raised frame is thus a raised
    // line around a lowered one.
    row(0, 0, w - 1, grey(198));
    col(0, 1, h - 1, grey(198));
    row(h - 2, 2, w - 2, grey(198));
    col(w - 2, 1, h - 2, grey(198));
    row(h - 1, 0, w - 1, grey(58));
    col(w - 1, 1, h - 1, grey(58));
    row(1, 2, w - 3, grey(58));
    col(1, 1, h - 3, grey(58));
    EXPECT_TRUE(imagesEqual(image, expected));
    // The corners the lines share.
    EXPECT_TRUE(pixelIs(image, 0, h - 1, grey(58)));
    EXPECT_TRUE(pixelIs(image, w - 1, 0, grey(198)));
    EXPECT_TRUE(pixelIs(image, 1, h - 2, grey(128)));
    EXPECT_TRUE(pixelIs(image, 1, 1, grey(58)));
    EXPECT_TRUE(pixelIs(image, w - 2, 1, grey(198)));
    EXPECT_TRUE(pixelIs(image, w - 2, h - 2, grey(198)));
}

TEST(FrameBorderTest, WhiteClampsTheLightShade)
{
    // The light shade of white stays at 255 and the dark shade is 255 - 70 = 185, so width 3 spans
    // rings 0 to 3.
    const QImage image = bordered(10, 10, {1, true, 3, makeColor(255, 255, 255), 0});
    EXPECT_TRUE(pixelIs(image, 4, 0, grey(255)));
    EXPECT_TRUE(pixelIs(image, 4, 9, grey(185)));
    // Rings 1 .. bw - 1 stay in the border colour; the frame covers bw + 1 rings.
    EXPECT_TRUE(pixelIs(image, 4, 1, grey(255)));
    EXPECT_TRUE(pixelIs(image, 4, 3, grey(185)));
    EXPECT_TRUE(pixelIs(image, 4, 4, Marker));
}

TEST(BevelBorderTest, LoweredSwapsTheShadesOfRaised)
{
    const TColor base = makeColor(100, 100, 100);
    const QImage raised = bordered(12, 9, {2, true, 3, base, 0});
    // Lowered uses the same lines with shades A and B exchanged, which the pixel swap below
    // reproduces.
    const QImage lowered = bordered(12, 9, {2, false, 3, base, 0});
    QImage swapped = raised;
    for (int y = 0; y < swapped.height(); ++y)
        for (int x = 0; x < swapped.width(); ++x) {
            const QRgb c = raised.pixel(x, y) | 0xFF000000u;
            if (c == grey(170))
                swapped.setPixel(x, y, grey(30));
            else if (c == grey(30))
                swapped.setPixel(x, y, grey(170));
        }
    EXPECT_TRUE(imagesEqual(lowered, swapped));
    // Shade B owns the top-right and bottom-left corners of every ring.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pixelIs(raised, 11 - i, i, grey(30)));
        EXPECT_TRUE(pixelIs(raised, i, 8 - i, grey(30)));
        EXPECT_TRUE(pixelIs(raised, i, i, grey(170)));
    }
    // (3, 3) is just inside the three rings and must be left alone.
    EXPECT_TRUE(pixelIs(raised, 3, 3, Marker));
}

TEST(BumpBorderTest, RaisedRingsShiftBy84_56_28)
{
    // Ring i shifts by shading * (width - i): 28 * 3, 28 * 2 and 28 * 1. The light shade goes on
    // top and left and the dark shade on bottom and right.
    const QImage image = bordered(20, 12, {3, true, 3, makeColor(128, 128, 128), 28});
    const int amounts[] = {84, 56, 28};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pixelIs(image, 10, i, grey(128 + amounts[i]))) << "top of ring " << i;
        EXPECT_TRUE(pixelIs(image, i, 6, grey(128 + amounts[i]))) << "left of ring " << i;
        EXPECT_TRUE(pixelIs(image, 10, 11 - i, grey(128 - amounts[i]))) << "bottom of ring " << i;
        EXPECT_TRUE(pixelIs(image, 19 - i, 6, grey(128 - amounts[i]))) << "right of ring " << i;
    }
    EXPECT_TRUE(pixelIs(image, 10, 3, Marker));
}

TEST(BumpBorderTest, ZeroShadingIsPlainBorderColour)
{
    // With zero shading every ring is the plain border colour, whether raised or lowered.
    const QImage image = bordered(10, 8, {3, false, 2, makeColor(10, 20, 30), 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool ring = x < 2 || y < 2 || x >= 8 || y >= 6;
            ASSERT_TRUE(pixelIs(image, x, y, ring ? qRgb(10, 20, 30) : Marker));
        }
}

TEST(BumpBorderTest, AmountsSaturateInsteadOfWrapping)
{
    // bumpAmount multiplies the shading by width - ring. 1000 * 40 = 40000 saturates to 32767, and
    // -40000 saturates to -32768.
    EXPECT_EQ(bumpAmount(28, 3, 0), 84);
    EXPECT_EQ(bumpAmount(1000, 40, 0), 32767);
    EXPECT_EQ(bumpAmount(-1000, 40, 0), -32768);
    // Only the low 16 bits of the shading count, as a signed value.
    EXPECT_EQ(bumpAmount(0x10000 + 5, 2, 0), 10);
    // 0xFFFF read as a signed 16-bit value is -1; with width 2 at ring 1 it gives -1 * (2 - 1) =
    // -1.
    EXPECT_EQ(bumpAmount(0xFFFF, 2, 1), -1);
    // A wide, strongly shaded raised bump stays light on the outer top edge.
    const QImage image = bordered(200, 200, {3, true, 40, makeColor(128, 128, 128), 1000});
    // A shift of 32767 clamps the light shade to 255 and the dark shade to 0.
    EXPECT_TRUE(pixelIs(image, 100, 0, grey(255)));
    EXPECT_TRUE(pixelIs(image, 100, 199, grey(0)));
}

struct TNoBorderCase {
    qint16 style;
    qint16 width;
};

class NoBorderTest : public ::testing::TestWithParam<TNoBorderCase> {};

TEST_P(NoBorderTest, LeavesThePictureUntouched)
{
    const TNoBorderCase& c = GetParam();
    // The colour is passed as a raw TColor value, and shading 20 shows that even a shaded style
    // draws nothing in these cases.
    EXPECT_TRUE(
        imagesEqual(bordered(9, 7, {c.style, true, c.width, 0x808080, 20}), filledImage(9, 7, Marker)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBorderTest,
                         ::testing::Values(TNoBorderCase{1, 0}, TNoBorderCase{2, 0}, TNoBorderCase{3, 0},
                                           TNoBorderCase{3, -4}, TNoBorderCase{0, 3}, TNoBorderCase{4, 3},
                                           TNoBorderCase{-1, 3}));

TEST(BorderClippingTest, NarrowObjectsDrawClippedOverlappingLines)
{
    for (qint16 style : {1, 2, 3}) {
        // A width of 6 on a 3 x 2 image makes the rings overlap past the middle, and every pixel
        // must still be covered, with no lines running outside the image.
        const QImage image = bordered(3, 2, {style, true, 6, makeColor(90, 90, 90), 500});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_NE(image.pixel(x, y) | 0xFF000000u, Marker) << style << " at " << x << "," << y;
    }
    QImage empty;
    // A null image with zero size must stay null, without being allocated.
    drawBorderStyle(empty, 0, 0, {1, true, 3, 0, 0});
    EXPECT_TRUE(empty.isNull());
}

} // namespace

namespace {

// The ring rules written out line by line with QImage::setPixel, in their drawing order.
void referenceLine(QImage& image, int x0, int y0, int x1, int y1, QRgb c)
{
    // dx and dy are the signs of each step. The loop stops on reaching (x1, y1), so the end point
    // is never drawn, and a line whose ends coincide draws nothing. Points outside the image are
    // skipped.
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
        if (image.rect().contains(x, y))
            image.setPixel(x, y, c);
}

QImage referenceRings(int w, int h, const TBorderStyle& border)
{
    QImage image = filledImage(w, h, Marker);
    for (int i = 0; i < border.width; ++i) {
        // Styles other than 3 use a fixed shift of 70, matching the frame and bevel tests.
        const qint16 amount = border.style == 3 ? bumpAmount(border.shading, border.width, i) : qint16(70);
        const QRgb light = rgbOf(getColor(border.color, amount));
        // The shift is capped at -32767 before being negated, so that -32768 never overflows
        // qint16.
        const QRgb dark = rgbOf(getColor(border.color, qint16(-std::max<int>(amount, -32767))));
        const QRgb a = border.raised ? light : dark;
        const QRgb b = border.raised ? dark : light;
        // Because end points are excluded, the top line stops one short of the top-right corner
        // and the left line one short of the bottom-left corner. The bottom line runs to w - i so
        // that it reaches its corner, which leaves the top-right and bottom-left corners to shade
        // B.
        referenceLine(image, i, i, w - 1 - i, i, a);
        referenceLine(image, i, i, i, h - 1 - i, a);
        referenceLine(image, i, h - 1 - i, w - i, h - 1 - i, b);
        referenceLine(image, w - 1 - i, i, w - 1 - i, h - 1 - i, b);
    }
    return image;
}

struct TRingSizeCase {
    int w, h;
    qint16 style, width;
    bool raised;
};

class RingReferenceTest : public ::testing::TestWithParam<TRingSizeCase> {};

TEST_P(RingReferenceTest, MatchesTheLineByLineRules)
{
    const TRingSizeCase& c = GetParam();
    // Shading 23 gives style 3 a different amount on each ring; styles 2 and 3 are both covered by
    // the cases.
    const TBorderStyle border{c.style, c.raised, c.width, makeColor(120, 60, 200), 23};
    EXPECT_TRUE(imagesEqual(bordered(c.w, c.h, border), referenceRings(c.w, c.h, border)));
}

// Wide objects, objects exactly twice the border, and narrower ones whose rings overlap.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RingReferenceTest,
    ::testing::Values(TRingSizeCase{40, 30, 3, 10, true}, TRingSizeCase{40, 30, 2, 4, false},
                      TRingSizeCase{20, 20, 3, 10, false}, TRingSizeCase{21, 19, 3, 10, true},
                      TRingSizeCase{7, 30, 2, 5, true}, TRingSizeCase{30, 3, 3, 4, false},
                      TRingSizeCase{1, 1, 3, 2, true}));

} // namespace
