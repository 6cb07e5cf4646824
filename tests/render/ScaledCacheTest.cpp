/*
 * TScaledCache holds the applet's and each button's pictures scaled by a device pixel ratio. Tests
 * check that a button's scaled picture is reused until its paintCache changes, and that it is
 * rebuilt when the scale changes. They also check that a transparent state follows the applet
 * background and that a button far larger than the applet is clipped to it before scaling.
 */
#include "render/ScaledCache.h"
#include "document/NewApplet.h"
#include "render/ScaledPicture.h"
#include "tests/render/PixelAssert.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaledCacheTest, PicturesAreRebuiltOnlyWhenTheirPaintCacheWas)
{
    const auto form = StartupDocument();
    TTazuPanel& panel = *form->panel(1, form->slotAt(0));
    TScaledCache cache;
    cache.setScale(2);
    // cacheKey identifies the image itself, so an equal key on later calls means nothing was
    // rebuilt.
    const qint64 first = cache.button(panel, *form).cacheKey();
    // 95 x 30 at ratio 2.
    EXPECT_EQ(cache.button(panel, *form).size(), QSize(190, 60));
    EXPECT_EQ(cache.button(panel, *form).devicePixelRatio(), 2.0);
    EXPECT_EQ(cache.button(panel, *form).cacheKey(), first);

    panel.SetbkColor(makeColor(200, 0, 0));
    // Fade off gives a plain fill, so the pixel check below can expect pure red.
    panel.Setfade(false);
    const QImage& changed = cache.button(panel, *form);
    EXPECT_NE(changed.cacheKey(), first);
    EXPECT_TRUE(pixelIs(changed, 10, 10, qRgb(200, 0, 0)));
    // The rebuilt picture is the one scaledButtonPicture gives against the cache's own applet
    // picture.
    EXPECT_TRUE(imagesEqual(changed, scaledButtonPicture(panel, cache.applet(*form), 2, true)));

    cache.setScale(3);
    // 105 x 130 and 95 x 30, times 3.
    EXPECT_EQ(cache.applet(*form).size(), QSize(315, 390));
    EXPECT_EQ(cache.button(panel, *form).size(), QSize(285, 90));
}

TEST(ScaledCacheTest, ATransparentStateFollowsTheApplet)
{
    const auto form = StartupDocument();
    TTazuPanel& panel = *form->panel(1, form->slotAt(0));
    panel.SettransparentBk(true);
    panel.SetCaption(QString());
    TScaledCache cache;
    cache.setScale(2);
    // The startup applet is black behind the transparent state.
    EXPECT_TRUE(pixelIs(cache.button(panel, *form), 20, 20, qRgb(0, 0, 0)));
    form->SetbkColor(makeColor(0, 90, 0));
    // Only the applet changed, yet the button's picture follows it, so the cache must track the
    // applet as well.
    EXPECT_TRUE(pixelIs(cache.button(panel, *form), 20, 20, qRgb(0, 90, 0)));
}

// A state reaching far past the applet costs no more than the applet at a ratio either: its
// picture is the part on the applet, grown from the one-pixel cache, from the same offset.
TEST(ScaledCacheTest, AHugeButtonCostsNoMoreThanTheApplet)
{
    const auto form = StartupDocument();
    TTazuPanel& panel = *form->panel(1, form->slotAt(0));
    // The button covers x from -29000 to 1000 and y from -29900 to 100. On the 105 x 130 applet,
    // that leaves the area from (0, 0) to (105, 100).
    panel.SetBounds(-29000, -29900, 30000, 30000);
    TScaledCache cache;
    cache.setScale(2);
    const QImage& picture = cache.button(panel, *form);
    // The scaled picture is the clipped one-pixel cache doubled, not the 30000-pixel bounds
    // doubled.
    EXPECT_EQ(picture.size(), 2 * panel.paintCache.size());
    EXPECT_LE(picture.width(), 2 * form->ClientWidth());
    EXPECT_LE(picture.height(), 2 * form->ClientHeight());
    // The offset is kept unscaled, so the clipped part lands where the cache places it.
    EXPECT_EQ(picture.offset(), panel.paintCache.offset());
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_TRUE(imagesEqual(picture, scaleUp(panel.paintCache, 2)));
}

} // namespace
