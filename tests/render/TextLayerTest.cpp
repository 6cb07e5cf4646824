/*
 * Checks how captions are drawn and laid out. It covers PaintButton's output on a black,
 * borderless panel with white text, and layoutCaption's rows, offsets and baselines. It also
 * covers TCaptionFont's advances and hhea metrics, the mapping from panel font properties to a
 * TTextLayerStyle, and the points-to-pixels conversions. The last test checks that the design
 * faces resolve to installed Liberation families. The fixture's paint helper repaints the panel
 * and returns its paintCache, and ink and inkRows find where the text landed, so most tests
 * compare bounding boxes or single pixels.
 */
#include "render/TextLayer.h"
#include "render/ButtonPainter.h"
#include "render/CaptionFont.h"
#include "tests/render/PixelAssert.h"

#include <QFontInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Yellow = qRgb(255, 255, 0);

// A plain black state without border, so every non-black pixel is text.
class TextLayerTest : public ::testing::Test {
protected:
    TextLayerTest() : panel(&form)
    {
        panel.Setfade(false);
        panel.SetbkColor(0);
        panel.SetborderWidth(0);
        panel.SetfontColor(0xFFFFFF);
    }

    // Sets the caption and marks the panel modified before PaintButton. The returned reference is
    // panel.paintCache itself, so a later paint overwrites it; a result kept across calls must be
    // copied into a QImage, as alone and two are.
    const QImage& paint(const QString& caption)
    {
        panel.SetCaption(caption);
        panel.Setmodified(true);
        PaintButton(panel, form);
        return panel.paintCache;
    }

    // The bounding box of all pixels that are not the background.
    static QRect ink(const QImage& image)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) != Black)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Counts the rows in [top, bottom) that hold at least one non-black pixel, leaving each row's
    // loop at the first one found.
    static int inkRows(const QImage& image, int top, int bottom)
    {
        int rows = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) != Black) {
                    ++rows;
                    break;
                }
        return rows;
    }

    TTazuForm form;
    TTazuPanel panel;
};

TEST_F(TextLayerTest, GlyphEdgesAreGreyLevelsOfTheTextColour)
{
    // A larger font gives enough glyph pixels for both counts below.
    panel.SetfontSize(24);
    const QImage& image = paint(QStringLiteral("HWave"));
    int full = 0, partial = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // White text on black may only produce greys, so red, green and blue must be equal
            // everywhere.
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
                << "coloured pixel at " << x << ", " << y;
            // Fully lit pixels are glyph interiors and the others antialiased edges; more than 20
            // of each are required.
            full += qRed(c) == 255;
            partial += qRed(c) > 0 && qRed(c) < 255;
        }
    EXPECT_GT(full, 20);
    EXPECT_GT(partial, 20);
}

TEST_F(TextLayerTest, ShadowLiesOnePixelUpAndLeftUnderTheText)
{
    // The colour is stored with blue in the high byte, so 0x00FFFF shows as Yellow, qRgb(255, 255,
    // 0), as the assertions below expect.
    panel.SetfontShadowColor(0x00FFFF);
    // Style 2 is bold (see TextStyleMapping), giving thicker strokes and so more shadow pixels.
    panel.SetfontStyle(2);
    const QImage alone = paint(QStringLiteral("Hg W"));
    panel.SetfontShadow(true);
    const QImage& shadowed = paint(QStringLiteral("Hg W"));
    int yellow = 0;
    // Both loops stop one short of the edge, so x + 1 and y + 1 stay inside the picture.
    for (int y = 0; y + 1 < alone.height(); ++y)
        for (int x = 0; x + 1 < alone.width(); ++x) {
            // The text lies on top of its shadow ...
            if ((alone.pixel(x, y) | 0xFF000000u) == White)
                ASSERT_TRUE(pixelIs(shadowed, x, y, White));
            // ... which is the text one pixel up and to the left, in its own colour.
            else if (alone.pixel(x, y) == alone.pixel(0, 0) &&
                     (alone.pixel(x + 1, y + 1) | 0xFF000000u) == White) {
                ASSERT_TRUE(pixelIs(shadowed, x, y, Yellow));
                ++yellow;
            }
        }
    EXPECT_GT(yellow, 5);
}

TEST_F(TextLayerTest, NoShadowWithoutTheFlag)
{
    panel.SetfontShadowColor(0x00FFFF);
    const QImage& image = paint(QStringLiteral("Hg W"));
    // Text is white, background black and edges grey, all with red equal to blue; a yellow shadow
    // pixel would have red 255 and blue 0.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qRed(image.pixel(x, y)), qBlue(image.pixel(x, y))) << x << ", " << y;
}

TEST_F(TextLayerTest, TwoLinesAreCentredAsABlock)
{
    const QRect one = ink(paint(QStringLiteral("X")));
    const QRect two = ink(paint(QStringLiteral("X\r\nX")));
    ASSERT_FALSE(one.isEmpty());
    // The block of two lines is centred where the one line was.
    EXPECT_LE(std::abs((two.top() + two.bottom()) - (one.top() + one.bottom())), 2);
    EXPECT_GE(two.height(), 2 * one.height());
    // Both lines centred horizontally, stacked with a gap between them.
    EXPECT_EQ(two.left(), one.left());
    const int middle = (two.top() + two.bottom()) / 2;
    // Both lines are the same X, so together they fill exactly twice one line's rows, and no gap
    // row has ink.
    EXPECT_EQ(inkRows(panel.paintCache, two.top(), two.bottom() + 1), 2 * one.height());
    // The middle row lies in the gap between the lines, so it holds no ink.
    EXPECT_LT(inkRows(panel.paintCache, middle, middle + 1), 1);
}

// Four lines of 15 pixels in a 30-pixel button: the block overhangs by 15 above and below, so
// only the middle two show, each as it would alone on a button of its own height.
TEST_F(TextLayerTest, ACaptionTallerThanItsButtonIsCentredAsABlock)
{
    // A 95 by 15 button holds exactly one 15-pixel row, giving the reference pictures for the two
    // middle lines.
    panel.SetBounds(0, 0, 95, 15);
    const QImage two = paint(QStringLiteral("Two"));
    const QImage three = paint(QStringLiteral("Three"));
    ASSERT_FALSE(ink(two).isEmpty());
    panel.SetBounds(0, 0, 95, 30);
    const QImage all = paint(QStringLiteral("One\r\nTwo\r\nThree\r\nFour"));
    // The top half of the 30-pixel button must be the Two-only picture, and the bottom half the
    // Three-only one.
    EXPECT_TRUE(imagesEqual(all.copy(0, 0, 95, 15), two));
    EXPECT_TRUE(imagesEqual(all.copy(0, 15, 95, 15), three));
}

struct TAlignCase {
    quint8 alignment;
    int fromLeft;  // expected ink margin on the left, -1 when it does not matter
    int fromRight; // expected ink margin on the right, -1 when it does not matter
};

// Reuses the black-panel fixture, with an alignment case as its parameter.
class TextAlignmentTest : public TextLayerTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(TextAlignmentTest, InkSitsOnItsSide)
{
    panel.SetfontAlignment(GetParam().alignment);
    // Font name 1 maps to Courier New (see TextStyleMapping).
    panel.SetfontName(1);
    const QRect box = ink(paint(QStringLiteral("MMM")));
    ASSERT_FALSE(box.isEmpty());
    const int left = box.left();
    // The picture is 95 pixels wide, so column 94 is the last one and this is the blank margin to
    // the right of the ink.
    const int right = 94 - box.right();
    if (GetParam().fromLeft >= 0) {
        EXPECT_LE(left, GetParam().fromLeft);
    }
    if (GetParam().fromRight >= 0) {
        EXPECT_LE(right, GetParam().fromRight);
    }
    // Centred text must have margins within 2 pixels of each other; left or right text must be
    // lopsided by more than 20.
    if (GetParam().alignment == 2) {
        EXPECT_LE(std::abs(left - right), 2);
    } else {
        EXPECT_GT(std::abs(left - right), 20);
    }
}

// Alignment 1 is left, 2 centred and 3 right, as in TextStyleMapping; 3 pixels is the widest
// margin allowed on the aligned side.
INSTANTIATE_TEST_SUITE_P(Sides, TextAlignmentTest,
                         ::testing::Values(TAlignCase{1, 3, -1}, TAlignCase{2, -1, -1},
                                           TAlignCase{3, -1, 3}));

TEST_F(TextLayerTest, LongCaptionsWrapAtWords)
{
    const QRect oneLine = ink(paint(QStringLiteral("Wrap")));
    const QRect wrapped = ink(paint(QStringLiteral("Wrap Wrap Wrap Wrap Wrap")));
    // Five words wrap into lines narrower than the 95-pixel button, so the ink is at least two
    // lines tall.
    EXPECT_LT(wrapped.width(), 95);
    EXPECT_GE(wrapped.height(), 2 * oneLine.height());
}

// 13-pixel Arial (the default size 14): rows 15 pixels apart, baseline 12 below their top.
struct TLayoutCase {
    const char* caption;
    Qt::Alignment alignment;
    int width, height;
    QStringList rows;
    QList<int> baselines;
};

class CaptionLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(CaptionLayoutTest, RowsAndBaselines)
{
    const TLayoutCase& c = GetParam();
    // Size 13 with both flags false, the font the table's row spacing and baselines assume.
    const TCaptionFont& font = TCaptionFont::get(QStringLiteral("Arial"), 13, false, false);
    const QList<TCaptionRow> rows =
        layoutCaption(QString::fromUtf8(c.caption), font, c.alignment, c.width, c.height);
    QStringList texts;
    QList<int> baselines;
    for (const TCaptionRow& row : rows) {
        texts.append(row.text);
        baselines.append(row.baseline);
        const double w = font.measure(row.text);
        // Expected left edge of a row: (width - w) / 2 when centred, width - w when right-aligned,
        // 0 when left-aligned. It is rounded half up by floor(x + 0.5), so 30.5 becomes 31.
        const double x = c.alignment == Qt::AlignHCenter ? (c.width - w) / 2
                         : c.alignment == Qt::AlignRight ? c.width - w
                                                         : 0;
        EXPECT_EQ(row.x, int(std::floor(x + 0.5))) << qPrintable(row.text);
    }
    EXPECT_EQ(texts, c.rows);
    EXPECT_EQ(baselines, c.baselines);
}

// Baselines follow from centring the block of 15-pixel rows. One row in 30 starts 7 down, giving
// 19, and two rows fill 30, giving 12 and 27. Four rows are 60 tall, so the block starts at -15
// and the first baseline is -3. Two rows in 31 start at 0 and give 12 and 27.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionLayoutTest,
    ::testing::Values(TLayoutCase{"Home", Qt::AlignHCenter, 95, 30, {"Home"}, {19}},
                      TLayoutCase{"Our\r\nProducts", Qt::AlignLeft, 95, 30, {"Our", "Products"}, {12, 27}},
                      // Hyphens and slashes never break a row; only blanks do.
                      TLayoutCase{"Hand-made/Home-grown goods",
                                  Qt::AlignRight,
                                  60,
                                  30,
                                  {"Hand-made/Home-grown", "goods"},
                                  {12, 27}},
                      TLayoutCase{"One\r\nTwo\r\nThree\r\nFour",
                                  Qt::AlignHCenter,
                                  95,
                                  30,
                                  {"One", "Two", "Three", "Four"},
                                  {-3, 12, 27, 42}},
                      // Leading blanks stay; a trailing line break adds an empty row.
                      TLayoutCase{"  Home\r\n", Qt::AlignLeft, 95, 31, {"  Home", ""}, {12, 27}},
                      TLayoutCase{"aaa bbb ccc", Qt::AlignLeft, 1, 45, {"aaa", "bbb", "ccc"}, {12, 27, 42}}));

TEST(CaptionFontTest, AdvancesAreExactAndKerningStopsAtBlanks)
{
    // Advances are exact: 455 of 2048 design units at 16 pixels is 3.5546875 per i, so five make
    // 17.7734375.
    const TCaptionFont& arial = TCaptionFont::get(QStringLiteral("Arial"), 16, false, false);
    // Five advances of 455 design units, not rounded to pixels or 64ths.
    EXPECT_DOUBLE_EQ(arial.measure(u"iiiii"), 5 * 455 * 16 / 2048.0);
    // Kerned inside a word, not across a blank: browsers shape word by word.
    EXPECT_LT(arial.measure(u"AV"), arial.measure(u"A") + arial.measure(u"V") - 0.5);
    // Across a blank the width is the plain sum of the three parts, and the glyph run still has
    // one glyph per character.
    EXPECT_DOUBLE_EQ(arial.measure(u"g A"), arial.measure(u"g") + arial.measure(u" ") + arial.measure(u"A"));
    EXPECT_EQ(arial.glyphs(u"g A").glyphIndexes().size(), 3);
}

// The rounded hhea metrics that the menu script keeps in its table, per face, at 16 pixels.
TEST(CaptionFontTest, AscentAndDescentAreTheRoundedHheaMetrics)
{
    // Expected ascent and descent in whole pixels at size 16 for each face.
    const struct {
        const char* face;
        int ascent, descent;
    } cases[] = {{"Times New Roman", 14, 3}, {"Courier New", 13, 5}, {"Arial", 14, 3}};
    for (const auto& c : cases) {
        const TCaptionFont& font = TCaptionFont::get(QString::fromLatin1(c.face), 16, false, false);
        EXPECT_EQ(font.ascent(), c.ascent) << c.face;
        EXPECT_EQ(font.descent(), c.descent) << c.face;
    }
}

TEST_F(TextLayerTest, StylesChangeTheGlyphs)
{
    // Style 0 is plain, 1 italic and 2 bold; each paint starts fresh because paint marks the panel
    // modified.
    const QImage plain = paint(QStringLiteral("Menu"));
    panel.SetfontStyle(1);
    const QImage italic = paint(QStringLiteral("Menu"));
    panel.SetfontStyle(2);
    const QImage bold = paint(QStringLiteral("Menu"));
    EXPECT_FALSE(imagesEqual(plain, italic));
    EXPECT_FALSE(imagesEqual(plain, bold));
    EXPECT_GT(ink(bold).width(), ink(plain).width());
}

struct TStyleCase {
    quint8 fontName, fontSize, fontStyle, fontAlignment;
    const char* face;
    int points;
    bool italic, bold;
    Qt::Alignment alignment;
};

class TextStyleMapping : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(TextStyleMapping, PropertiesToFont)
{
    const TStyleCase& c = GetParam();
    TTazuPanel panel;
    panel.SetfontName(c.fontName);
    panel.SetfontSize(c.fontSize);
    panel.SetfontStyle(c.fontStyle);
    panel.SetfontAlignment(c.fontAlignment);
    // Per the cases below, font names 0, 1 and 2 give Times New Roman, Courier New and Arial, and
    // sizes 8, 36, 14 and 72 give 4, 26, 10 and 48 points.
    const TTextLayerStyle style = textLayerStyle(panel);
    EXPECT_EQ(style.face, QLatin1String(c.face));
    EXPECT_EQ(style.points, c.points);
    EXPECT_EQ(style.italic, c.italic);
    EXPECT_EQ(style.bold, c.bold);
    EXPECT_EQ(style.alignment, c.alignment);
}

// Values outside the tables keep the layer's initial Arial, 8 points, plain, left.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextStyleMapping,
    ::testing::Values(TStyleCase{0, 8, 0, 1, "Times New Roman", 4, false, false, Qt::AlignLeft},
                      TStyleCase{1, 36, 1, 2, "Courier New", 26, true, false, Qt::AlignHCenter},
                      TStyleCase{2, 14, 2, 3, "Arial", 10, false, true, Qt::AlignRight},
                      TStyleCase{2, 72, 0, 2, "Arial", 48, false, false, Qt::AlignHCenter},
                      TStyleCase{7, 13, 3, 0, "Arial", 8, false, false, Qt::AlignLeft}));

TEST(PreviewSizeTest, PointsAtNinetySixDotsPerInch)
{
    // At 96 dots per inch a point is 4/3 pixel, rounded to nearest: 10 gives 13.33, so 13; 8 gives
    // 10.67, so 11; 48 gives exactly 64.
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(4), 5);
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(48), 64);
    EXPECT_EQ(previewPointSize(28), 24);
    EXPECT_EQ(previewPointSize(30), 0);
}

TEST(FontFacesTest, DesignFacesResolveToInstalledMetricCompatibleFaces)
{
    // Depends on the installed fonts: each design face must resolve to a family whose name starts
    // with Liberation.
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        QFont font{QString::fromLatin1(face)};
        font.setPixelSize(13);
        const QString resolved = QFontInfo(font).family();
        EXPECT_TRUE(resolved.startsWith(QLatin1String("Liberation")))
            << face << " -> " << qPrintable(resolved);
    }
}

} // namespace
