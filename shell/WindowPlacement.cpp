/*
 * Places one window next to another without covering it. positionBeside tries four spots (right,
 * below, left, above), clamps each onto the screen, and keeps the one covering the least of
 * keepClear; it stops as soon as the cover reaches zero. placeBeside supplies real frame
 * geometries and the available screen area.
 */
#include "shell/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The room left between two windows, and what a window manager adds around a window's frame
// before it is shown (title bar and borders are not known until then).
constexpr int Gap = 8;
constexpr int FrameAllowance = 32;

QPoint keptOnScreen(QPoint at, QSize size, const QRect& screen)
{
    // QRect::right() is left + width − 1, hence the + 1. On a 1024-wide screen starting at 0, a
    // 300-wide window at x 900 moves to min(900, 724) = 724. A window wider than the screen ends
    // at screen.left() because max is applied last.
    const int x = std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width()));
    const int y = std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

qint64 coveredArea(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    // The product is taken in 64 bits, so large overlapping rectangles cannot overflow int.
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QPoint positionBeside(QSize size, const QRect& keepClear, const QRect& screen)
{
    const QPoint candidates[] = {
        {keepClear.right() + 1 + Gap, keepClear.top()},
        {keepClear.left(), keepClear.bottom() + 1 + Gap},
        {keepClear.left() - Gap - size.width(), keepClear.top()},
        {keepClear.left(), keepClear.top() - Gap - size.height()},
    };
    QPoint best = keptOnScreen(candidates[0], size, screen);
    qint64 bestCover = coveredArea(QRect(best, size), keepClear);
    // The first candidate is checked again but cannot replace itself, because only a strictly
    // smaller cover wins. Ties keep the earlier direction.
    for (const QPoint& candidate : candidates) {
        if (bestCover == 0)
            break;
        const QPoint at = keptOnScreen(candidate, size, screen);
        if (const qint64 cover = coveredArea(QRect(at, size), keepClear); cover < bestCover) {
            best = at;
            bestCover = cover;
        }
    }
    return best;
}

void placeBeside(QWidget& window, const QWidget& keepClear)
{
    const QScreen* screen = keepClear.screen();
    if (!screen)
        return;
    QSize size = window.frameGeometry().size();
    // A hidden window's frame geometry does not yet include decorations, so room is added below
    // for them.
    if (!window.isVisible())
        size += QSize(0, FrameAllowance);
    window.move(positionBeside(size, keepClear.frameGeometry(), screen->availableGeometry()));
}
