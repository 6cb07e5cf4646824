/*
 * Checks that the scaled applet and button pictures agree with the previews. At scale 1 they must
 * equal the preview paint cache and renderButtonPicture. At scale 2 they must equal pixel doubling
 * whenever nothing is redrawn at the device size. Stretched pictures and text are drawn again at
 * the device size, so separate tests compare them with a direct stretch and with the ink box of
 * the text. The parameterised fixture builds one form per look and paints it once with
 * PaintApplet, so every comparison reads form->paintCache as painted in SetUp, and RenderDocument
 * is checked for where each button lands.
 */
#include "render/ScaledPicture.h"
#include "document/NewApplet.h"
#include "render/AppletPainter.h"
#include "render/ButtonPainter.h"
#include "render/PictureDrawing.h"
#include "render/RenderDocument.h"
#include "tests/render/PixelAssert.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A picture whose pixel x, y holds x in red and green and y in blue, so a copy shows its source.
QImage indexPicture(int w, int h, bool holes = false)
{
    // Only the holed picture needs an alpha channel, so only it is ARGB32.
    QImage image(w, h, holes ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, holes && (x + y) % 3 == 0 ? qRgba(0, 0, 0, 0) : qRgb(x & 255, x >> 8, y));
    return image;
}

// One look for the parameterised suite; setUp changes the form and the selected panel after the
// fixture's shared settings.
struct TLookCase {
    const char* name;
    std::function<void(TTazuForm&, TTazuPanel&)> setUp;
};

class ScaledLookTest : public ::testing::TestWithParam<TLookCase> {
protected:
    void SetUp() override
    {
        form = StartupDocument();
        form->SetbkColor(makeColor(30, 90, 40));
        form->Setfade(true);
        form->SetfadeColor(makeColor(200, 40, 10));
        form->SetbdrStyle(3);
        form->SetborderWidth(5);
        form->Setgrid(true);
        form->SetgridX(7);
        form->SetgridY(9);
        panel = form->panel(1, form->slotAt(1));
        panel->Setselected(true);
        // The look's own changes run after the shared settings, so they can override them, and
        // before PaintApplet, so paintCache includes them.
        GetParam().setUp(*form, *panel);
        // Fills form->paintCache, the preview picture that every test of the suite compares with.
        PaintApplet(*form);
    }

    std::unique_ptr<TTazuForm> form;
    TTazuPanel* panel = nullptr;
};

TEST_P(ScaledLookTest, AtScaleOneItIsThePreviewsPicture)
{
    // At scale 1 nothing is redrawn, so the applet picture must match the preview pixel for pixel.
    EXPECT_TRUE(imagesEqual(scaledAppletPicture(*form, 1), form->paintCache));
    for (const bool selection : {false, true}) {
        QImage preview;
        // Renders the panel's preview in both selection states; each must match the scale-1 button
        // picture drawn with the preview applet as its background.
        renderButtonPicture(*panel, *form, preview, selection);
        EXPECT_TRUE(imagesEqual(scaledButtonPicture(*panel, form->paintCache, 1, selection), preview))
            << selection;
    }
}

// Without text and without a stretched picture, every pixel becomes a block of four.
TEST_P(ScaledLookTest, AtScaleTwoEveryPixelIsABlockOfFour)
{
    // Text is drawn afresh at the device size rather than grown, so the caption is cleared for the
    // exact block comparison.
    panel->SetCaption(QString());
    const QImage applet = scaledAppletPicture(*form, 2);
    EXPECT_EQ(applet.devicePixelRatio(), 2.0);
    EXPECT_TRUE(imagesEqual(applet, scaleUp(form->paintCache, 2)));
    QImage preview;
    renderButtonPicture(*panel, *form, preview, true);
    // The scale-2 applet picture is the background argument here, because paintCache holds the
    // scale-1 one.
    EXPECT_TRUE(imagesEqual(scaledButtonPicture(*panel, applet, 2, true), scaleUp(preview, 2)));
}

// Runs both tests above for each of four looks; the last argument names each instance after
// TLookCase::name, e.g. Looks/ScaledLookTest.AtScaleOneItIsThePreviewsPicture/gradient.
INSTANTIATE_TEST_SUITE_P(Looks, ScaledLookTest,
                         ::testing::Values(TLookCase{"gradient", [](TTazuForm&, TTazuPanel&) {}},
                                           TLookCase{"frame_highlight_shadow",
                                                     [](TTazuForm&, TTazuPanel& p) {
                                                         // Turns the fade off and sets the border, raised,
                                                         // highlight and shadow flags plus a two-line
                                                         // caption, so the frame and text paths are covered.
                                                         p.Setfade(false);
                                                         p.SetborderStyle(1);
                                                         p.SetborderWidth(3);
                                                         p.Setraised(true);
                                                         p.SetshowHighlight(true);
                                                         p.SetfontShadow(true);
                                                         p.SetCaption(QStringLiteral("Two\r\nlines"));
                                                     }},
                                           TLookCase{"picture_free_and_tiled",
                                                     [](TTazuForm& f, TTazuPanel& p) {
                                                         // Holed pictures of odd sizes on both the form and
                                                         // the panel exercise transparency, with the panel's
                                                         // imageX negative.
                                                         f.picture = indexPicture(13, 7, true);
                                                         f.SetimageStyle(4);
                                                         p.picture = indexPicture(9, 5, true);
                                                         p.SetimageStyle(0);
                                                         p.SetimageX(-3);
                                                         p.SetimageY(4);
                                                     }},
                                           TLookCase{"transparent_on_the_applet",
                                                     [](TTazuForm& f, TTazuPanel& p) {
                                                         f.picture = indexPicture(13, 7);
                                                         f.SetimageStyle(1);
                                                         p.SettransparentBk(true);
                                                         p.SetfontStyle(2);
                                                     }}),
                         [](const ::testing::TestParamInfo<TLookCase>& info) {
                             return std::string(info.param.name);
                         });

// A stretched picture is stretched to the device size: at scale 2 it is not the one-pixel
// stretch grown, because the centres of the device pixels meet other source pixels.
TEST(ScaledPictureTest, AStretchedPictureIsStretchedAtTheDeviceSize)
{
    const auto form = StartupDocument();
    TTazuPanel* panel = form->panel(1, form->slotAt(0));
    panel->picture = indexPicture(37, 11);
    panel->SetimageStyle(5);
    panel->SetborderWidth(0);
    panel->SetCaption(QString());
    // At scale 2 the 95 by 30 button becomes 190 by 60 device pixels; an empty QImage is passed as
    // the applet background.
    const QImage picture = scaledButtonPicture(*panel, QImage(), 2, false);
    ASSERT_EQ(picture.size(), QSize(190, 60));
    QImage direct(190, 60, QImage::Format_RGB32);
    // The reference is the 37 by 11 picture stretched straight to 190 by 60, which the button must
    // match exactly with border width 0 and no caption.
    drawPictureStretched(direct, panel->picture, 0, 0, 190, 60);
    EXPECT_TRUE(imagesEqual(picture, direct));
    QImage once;
    renderButtonPicture(*panel, *form, once, false);
    // Doubling the scale-1 rendering must differ, which shows that the stretch is done at the
    // device size.
    EXPECT_FALSE(imagesEqual(picture, scaleUp(once, 2)));
}

// Browsers take the source pixel under each target pixel's centre, and the one before when the
// centre lies exactly on the edge between two.
TEST(ScaledPictureTest, StretchingTakesThePixelUnderEachCentre)
{
    // Each case maps target columns to the source column expected under their centres. For 640 to
    // 594, column 147 has its centre at 147.5 * 640 / 594 ≈ 158.9, so it takes 158. Column 148's
    // centre lands exactly on 160.0, an edge, so it takes 159. For 640 to 20, column 0's centre is
    // exactly 16, giving 15.
    const struct {
        int source, target;
        QList<QPair<int, int>> columns; // target column, source column
    } cases[] = {
        {640, 594, {{0, 0}, {147, 158}, {148, 159}, {149, 161}, {445, 479}, {593, 639}}},
        {37, 500, {{0, 0}, {459, 34}, {499, 36}}},
        {640, 20, {{0, 15}, {1, 47}, {19, 623}}},
    };
    for (const auto& c : cases) {
        QImage target(c.target, 1, QImage::Format_RGB32);
        // A one-row index picture lets each target pixel name its source column.
        drawPictureStretched(target, indexPicture(c.source, 1), 0, 0, c.target, 1);
        for (const auto& [x, from] : c.columns) {
            const QRgb p = target.pixel(x, 0);
            // Red plus 256 times green restores the source x written by indexPicture.
            EXPECT_EQ(qRed(p) + 256 * qGreen(p), from) << c.source << " to " << c.target << ", column " << x;
        }
    }
}

TEST(ScaledPictureTest, TextIsDrawnAtTheDeviceSize)
{
    const auto form = StartupDocument();
    TTazuPanel* panel = form->panel(1, form->slotAt(0));
    panel->Setfade(false);
    panel->SetborderWidth(0);
    panel->SetCaption(QStringLiteral("Menu"));
    QImage once;
    renderButtonPicture(*panel, *form, once, false);
    // The same panel drawn at scale 2 with an empty background image; its ink box is compared with
    // twice the scale-1 box.
    const QImage twice = scaledButtonPicture(*panel, QImage(), 2, false);
    // Bounding box of every pixel whose colour bits are not all zero, with alpha masked off.
    auto ink = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect small = ink(once);
    const QRect large = ink(twice);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(large.left(), 2 * small.left(), 2);
    // A scale-1 pixel at column x covers device columns 2x and 2x+1, so the right edge doubles
    // plus one, e.g. 40 becomes 81. The tolerance of 2 allows for text drawn afresh at the larger
    // size.
    EXPECT_NEAR(large.right(), 2 * small.right() + 1, 2);
    EXPECT_NEAR(large.top(), 2 * small.top(), 2);
    // Not grown pixels: some device pixel differs from its block's neighbour.
    EXPECT_FALSE(imagesEqual(twice, scaleUp(once, 2)));
}

TEST(ScaledPictureTest, RenderDocumentAtAScalePutsEachButtonInPlace)
{
    const auto form = StartupDocument();
    // At scale 3 the whole picture is 315 by 390, i.e. 105 by 130 before scaling.
    const QImage picture = RenderDocument(*form, 2, 3);
    ASSERT_EQ(picture.size(), QSize(315, 390));
    const QImage applet = scaledAppletPicture(*form, 3);
    for (int position = 0; position < form->buttonCount(); ++position) {
        const TTazuPanel* panel = form->panel(2, form->slotAt(position));
        // Each button occupies 285 by 90 device pixels, its 95 by 30 area times 3, placed at its
        // Left and Top times 3. It must equal its scaled button picture drawn over the scale-3
        // applet.
        EXPECT_TRUE(imagesEqual(picture.copy(panel->Left() * 3, panel->Top() * 3, 285, 90),
                                scaledButtonPicture(*panel, applet, 3, false)))
            << position;
    }
    EXPECT_TRUE(pixelIs(picture, 1, 1, grey(255)));
}

} // namespace
