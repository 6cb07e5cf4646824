#pragma once

// The edge zones of a button for resizing, tested in this order: the four corners, then the
// left, top, right and bottom edges; otherwise Inside.
enum class THitZone { Inside, TopLeft, TopRight, BottomRight, BottomLeft, Left, Top, Right, Bottom };

THitZone hitTestZone(int x, int y, int width, int height);
