/*
 * Parameterised and plain GoogleTest cases pin down the colour helpers: shifting each channel with
 * saturation, the per-column increment, the ramp that fadeBackground draws, the black-or-white
 * contrast choice and rounding halves to even. The ramp tests draw into a canvas filled with the
 * marker qRgb(1, 2, 3), so any pixel the fill leaves alone still holds the marker afterwards. The
 * expected ramp levels follow column × increment, rounded half to even and clamped to 0..255.
 */
#include "render/ColorRules.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

struct TGetColorCase {
    TColor color;
    qint16 amount;
    TColor expected;
};

class GetColorTest : public ::testing::TestWithParam<TGetColorCase> {};

TEST_P(GetColorTest, ShiftsEveryChannelWithSaturation)
{
    const TGetColorCase& c = GetParam();
    EXPECT_EQ(getColor(c.color, c.amount), c.expected);
}

// Each shift saturates per channel instead of wrapping: 128 + 70 = 198, 128 - 70 = 58, and 255 +
// 70 stays 255. The qint16 extremes drive every channel to 0 or 255. The alpha byte of the input
// never survives, so 0xAB123456 shifted by 0 comes back as 0x00123456.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetColorTest,
    ::testing::Values(TGetColorCase{makeColor(0, 0, 128), 70, makeColor(70, 70, 198)},
                      TGetColorCase{makeColor(0, 0, 128), -70, makeColor(0, 0, 58)},
                      TGetColorCase{makeColor(12, 200, 99), -32768, makeColor(0, 0, 0)},
                      TGetColorCase{makeColor(12, 200, 99), 32767, makeColor(255, 255, 255)},
                      TGetColorCase{0xAB123456u, 0, 0x00123456u},
                      TGetColorCase{makeColor(255, 255, 255), 70, makeColor(255, 255, 255)},
                      TGetColorCase{makeColor(255, 255, 255), -70, makeColor(185, 185, 185)},
                      TGetColorCase{0xFF000000u, 10, makeColor(10, 10, 10)}));

// Zero steps returns the difference itself (60 - 10 = 50). A negative count still divides, so 50 /
// -5 = -10.
TEST(GetIncrementTest, DividesTheDifferenceOrReturnsIt)
{
    EXPECT_DOUBLE_EQ(getIncrement(0, 255, 100), 2.55);
    EXPECT_DOUBLE_EQ(getIncrement(255, 0, 96), -255.0 / 96);
    EXPECT_DOUBLE_EQ(getIncrement(40, 40, 100), 0.0);
    EXPECT_DOUBLE_EQ(getIncrement(10, 60, 0), 50.0);
    EXPECT_DOUBLE_EQ(getIncrement(10, 60, -5), -10.0);
}

// A ramp drawn into a canvas pre-filled with a marker colour, so untouched pixels show.
QImage ramp(TColor start, TColor end, int width, int height, int inset)
{
    QImage image = filledImage(width, height, qRgb(1, 2, 3));
    fadeBackground(start, end, image, qint16(width), qint16(height), qint16(inset));
    return image;
}

struct TRampCase {
    int inset;
    int column;
    int level;
};

class BlackToWhiteRamp : public ::testing::TestWithParam<TRampCase> {};

TEST_P(BlackToWhiteRamp, ColumnHasItsGreyLevelOnEveryInnerRow)
{
    const TRampCase& c = GetParam();
    const QImage image = ramp(0x000000, 0xFFFFFF, 100, 20, c.inset);
    // Only the rows inside the inset band are checked here; InsetLeavesTheRingUntouched covers the
    // ring.
    for (int y = c.inset; y < 20 - c.inset; ++y)
        ASSERT_TRUE(pixelIs(image, c.column, y, grey(c.level)));
}

// With inset 0 the increment is 255 / 100 = 2.55, so column 2 is 5.1 → 5 and column 99 is 252.45 →
// 252. With inset 2 it is 255 / 96 = 2.65625, still counted from column 0: column 3 is 7.97 → 8,
// column 50 is 132.8 → 133, and column 97 (257.7) clamps to 255.
INSTANTIATE_TEST_SUITE_P(Columns, BlackToWhiteRamp,
                         ::testing::Values(TRampCase{0, 0, 0}, TRampCase{0, 1, 3}, TRampCase{0, 2, 5},
                                           TRampCase{0, 49, 125}, TRampCase{0, 50, 127},
                                           TRampCase{0, 51, 130}, TRampCase{0, 98, 250},
                                           TRampCase{0, 99, 252}, TRampCase{2, 2, 5}, TRampCase{2, 3, 8},
                                           TRampCase{2, 50, 133}, TRampCase{2, 96, 255},
                                           TRampCase{2, 97, 255}));

TEST(FadeBackgroundTest, InsetLeavesTheRingUntouched)
{
    const QImage image = ramp(0x000000, 0xFFFFFF, 100, 20, 2);
    const QRgb marker = qRgb(1, 2, 3);
    for (int x = 0; x < 100; ++x)
        for (int y : {0, 1, 18, 19})
            ASSERT_TRUE(pixelIs(image, x, y, marker));
    for (int y = 0; y < 20; ++y)
        for (int x : {0, 1, 98, 99})
            ASSERT_TRUE(pixelIs(image, x, y, marker));
}

TEST(FadeBackgroundTest, ExactHalvesRoundToEven)
{
    // Red 0 -> 50 over 100 columns: increment 0.5.
    const QImage image = ramp(makeColor(0, 7, 0), makeColor(50, 7, 0), 100, 3, 0);
    // Column x holds red 0.5 × x, so the exact halves 0.5, 1.5, 2.5 and 3.5 become 0, 2, 2 and 4,
    // while whole values stay as they are.
    const int expected[] = {0, 0, 1, 2, 2, 2, 3, 4};
    for (int x = 0; x < 8; ++x)
        EXPECT_TRUE(pixelIs(image, x, 1, qRgb(expected[x], 7, 0))) << "column " << x;
}

TEST(FadeBackgroundTest, EqualColoursFillTheInnerRectangle)
{
    const TColor c = makeColor(30, 60, 90);
    const QImage image = ramp(c, c, 40, 10, 3);
    QImage expected = filledImage(40, 10, qRgb(1, 2, 3));
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 37; ++x)
            expected.setPixel(x, y, rgbOf(c));
    EXPECT_TRUE(imagesEqual(image, expected));
}

TEST(FadeBackgroundTest, NothingWhenTheInsetEatsTheWidth)
{
    for (int width : {4, 3, 0}) {
        // A zero width becomes one column so that the canvas exists. With inset 2 the inner width
        // (4 - 4, 3 - 4 or 1 - 4) is never positive, so the whole canvas must stay marker.
        const QImage image = ramp(0x000000, 0xFFFFFF, std::max(width, 1), 10, 2);
        EXPECT_TRUE(imagesEqual(image, filledImage(std::max(width, 1), 10, qRgb(1, 2, 3)))) << width;
    }
}

TEST(FadeBackgroundTest, DescendingRampClampsAtZero)
{
    // White to black with inset 2 runs past the end colour and stays at 0.
    const QImage image = ramp(0xFFFFFF, 0x000000, 100, 6, 2);
    // Column 2 is 255 - 2 × 2.65625 = 249.7 → 250. Column 97 would be about -2.7 and is held at 0.
    EXPECT_TRUE(pixelIs(image, 2, 2, grey(250)));
    EXPECT_TRUE(pixelIs(image, 97, 3, grey(0)));
}

TEST(ContrastColorTest, BlackOrWhitePerChannel)
{
    // Each channel at or below 127 becomes 255 and each at 128 or above becomes 0, channel by
    // channel. The alpha byte of 0xFF000000 is dropped.
    EXPECT_EQ(contrastColor(makeColor(127, 127, 127)), makeColor(255, 255, 255));
    EXPECT_EQ(contrastColor(makeColor(128, 128, 128)), makeColor(0, 0, 0));
    EXPECT_EQ(contrastColor(makeColor(128, 255, 0)), makeColor(0, 0, 255));
    EXPECT_EQ(contrastColor(0xFF000000u), makeColor(255, 255, 255));
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    // Only exact halves go to the even neighbour; a value just past a half rounds away as usual.
    EXPECT_EQ(roundHalfEven(2.5000001), 3);
}

} // namespace
