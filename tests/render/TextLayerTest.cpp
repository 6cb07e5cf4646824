#include "render/TextLayer.h"
#include "render/ButtonPainter.h"
#include "tests/render/PixelAssert.h"

#include <QFontInfo>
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

TEST_F(TextLayerTest, ShadowLiesOnePixelUpAndLeftUnderTheText)
{
    panel.SetfontShadow(true);
    panel.SetfontShadowColor(0x00FFFF);
    panel.SetfontStyle(2);
    const QImage& image = paint(QStringLiteral("Hg W"));
    int white = 0, yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            ASSERT_TRUE(c == Black || c == White || c == Yellow) << "blended pixel at " << x << ", " << y;
            if (c == Yellow) {
                ++yellow;
                // Every shadow pixel is the text pixel one down and right, moved.
                ASSERT_TRUE(pixelIs(image, x + 1, y + 1, White));
            } else if (c == White) {
                ++white;
                const QRgb shadow = image.pixel(x - 1, y - 1) | 0xFF000000u;
                ASSERT_TRUE(shadow == White || shadow == Yellow) << "no shadow for " << x << ", " << y;
            }
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(yellow, 5);
}

TEST_F(TextLayerTest, NoShadowWithoutTheFlag)
{
    panel.SetfontShadowColor(0x00FFFF);
    const QImage& image = paint(QStringLiteral("Hg W"));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y) | 0xFF000000u, Yellow);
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
    EXPECT_EQ(inkRows(panel.paintCache, two.top(), two.bottom() + 1), 2 * one.height());
    EXPECT_LT(inkRows(panel.paintCache, middle, middle + 1), 1);
}

struct TAlignCase {
    quint8 alignment;
    int fromLeft;  // expected ink margin on the left, -1 when it does not matter
    int fromRight; // expected ink margin on the right, -1 when it does not matter
};

class TextAlignmentTest : public TextLayerTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(TextAlignmentTest, InkSitsOnItsSide)
{
    panel.SetfontAlignment(GetParam().alignment);
    panel.SetfontName(1);
    const QRect box = ink(paint(QStringLiteral("MMM")));
    ASSERT_FALSE(box.isEmpty());
    const int left = box.left();
    const int right = 94 - box.right();
    if (GetParam().fromLeft >= 0) {
        EXPECT_LE(left, GetParam().fromLeft);
    }
    if (GetParam().fromRight >= 0) {
        EXPECT_LE(right, GetParam().fromRight);
    }
    if (GetParam().alignment == 2) {
        EXPECT_LE(std::abs(left - right), 2);
    } else {
        EXPECT_GT(std::abs(left - right), 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, TextAlignmentTest,
                         ::testing::Values(TAlignCase{1, 3, -1}, TAlignCase{2, -1, -1},
                                           TAlignCase{3, -1, 3}));

TEST_F(TextLayerTest, LongCaptionsWrapAtWords)
{
    const QRect oneLine = ink(paint(QStringLiteral("Wrap")));
    const QRect wrapped = ink(paint(QStringLiteral("Wrap Wrap Wrap Wrap Wrap")));
    EXPECT_LT(wrapped.width(), 95);
    EXPECT_GE(wrapped.height(), 2 * oneLine.height());
}

TEST_F(TextLayerTest, StylesChangeTheGlyphs)
{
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
    EXPECT_EQ(pointsToPixels(10), 13);
    EXPECT_EQ(pointsToPixels(4), 5);
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(48), 64);
    EXPECT_EQ(previewPointSize(28), 24);
    EXPECT_EQ(previewPointSize(30), 0);
}

TEST(FontFacesTest, DesignFacesResolveToInstalledMetricCompatibleFaces)
{
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        QFont font{QString::fromLatin1(face)};
        font.setPixelSize(13);
        const QString resolved = QFontInfo(font).family();
        EXPECT_TRUE(resolved.startsWith(QLatin1String("Liberation")))
            << face << " -> " << qPrintable(resolved);
    }
}

} // namespace
