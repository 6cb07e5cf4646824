/*
 * Sorts a point into resize zones five pixels deep along each edge; where two bands overlap, the
 * corner wins.
 */
#include "render/HitTest.h"

THitZone hitTestZone(int x, int y, int width, int height)
{
    const bool left = x < 5;
    const bool top = y < 5;
    // For width 100, x from 96 upward is right; left covers x 0 to 4.
    const bool right = x > width - 5;
    const bool bottom = y > height - 5;
    if (left && top)
        return THitZone::TopLeft;
    if (right && top)
        return THitZone::TopRight;
    if (right && bottom)
        return THitZone::BottomRight;
    if (left && bottom)
        return THitZone::BottomLeft;
    if (left)
        return THitZone::Left;
    if (top)
        return THitZone::Top;
    if (right)
        return THitZone::Right;
    if (bottom)
        return THitZone::Bottom;
    return THitZone::Inside;
}
