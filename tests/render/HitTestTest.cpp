/*
 * Checks which zone hitTestZone reports for points on a 95 × 30 object and on a tiny 6 × 6 one.
 */
#include "render/HitTest.h"

#include <gtest/gtest.h>

namespace {

struct THitCase {
    int x, y;
    THitZone zone;
};

class HitTestZones : public ::testing::TestWithParam<THitCase> {};

TEST_P(HitTestZones, ZoneOfA95x30Button)
{
    const THitCase& c = GetParam();
    EXPECT_EQ(hitTestZone(c.x, c.y, 95, 30), c.zone) << c.x << ", " << c.y;
}

// The cases fix the band widths. Left and top cover coordinates 0..4, right and bottom the last
// four (91..94 and 26..29), and a corner is where two bands meet. A negative x still counts as
// Left.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTestZones,
    ::testing::Values(THitCase{0, 0, THitZone::TopLeft}, THitCase{4, 4, THitZone::TopLeft},
                      THitCase{5, 4, THitZone::Top}, THitCase{4, 5, THitZone::Left},
                      THitCase{91, 0, THitZone::TopRight}, THitCase{90, 0, THitZone::Top},
                      THitCase{94, 29, THitZone::BottomRight}, THitCase{91, 26, THitZone::BottomRight},
                      THitCase{0, 26, THitZone::BottomLeft}, THitCase{4, 25, THitZone::Left},
                      THitCase{91, 15, THitZone::Right}, THitCase{90, 15, THitZone::Inside},
                      THitCase{50, 26, THitZone::Bottom}, THitCase{50, 25, THitZone::Inside},
                      THitCase{5, 5, THitZone::Inside}, THitCase{-3, 15, THitZone::Left}));

TEST(HitTestTest, TinyObjectsPreferTheCornersInOrder)
{
    // On a 6 x 6 object every point is in some zone; the top-left corner wins over the others.
    EXPECT_EQ(hitTestZone(2, 2, 6, 6), THitZone::TopLeft);
    // (5, 2) lies in the right and top bands but not the left one; (5, 5) lies only in the right
    // and bottom bands.
    EXPECT_EQ(hitTestZone(5, 2, 6, 6), THitZone::TopRight);
    EXPECT_EQ(hitTestZone(5, 5, 6, 6), THitZone::BottomRight);
}

} // namespace
