#pragma once

#include <QtGlobal>

// The integer codes that the project file and the PARAM lines carry. They stay plain integers in
// the properties (the file writes them as numbers); these names are what the code compares them
// with.

namespace ImagePlacement {
enum : quint8 { Free = 0, Center = 1, Left = 2, Right = 3, Tile = 4, Resize = 5 };
inline constexpr int Count = 6;
} // namespace ImagePlacement

namespace BorderKind {
enum : qint16 { Frame = 1, Bevel = 2, Bump = 3 };
} // namespace BorderKind

namespace FontFace {
enum : quint8 { TimesRoman = 0, Courier = 1, Arial = 2 };
inline constexpr int Count = 3;
} // namespace FontFace

namespace FontStyle {
enum : quint8 { Plain = 0, Italic = 1, Bold = 2 };
inline constexpr int Count = 3;
} // namespace FontStyle

namespace TextAlignment {
enum : quint8 { Left = 1, Center = 2, Right = 3 };
} // namespace TextAlignment

// The three looks of a button.
namespace ButtonState {
enum : int { OnLoad = 1, OnMouseOver = 2, OnClick = 3 };
} // namespace ButtonState

// The six entries of the border style lists: raised entries take the even index, the lowered one
// follows its raised twin.
inline constexpr int borderStyleIndex(int kind, bool raised)
{
    return (kind - 1) * 2 + (raised ? 0 : 1);
}
inline constexpr int borderKindOfIndex(int index)
{
    return index / 2 + 1;
}
inline constexpr bool raisedOfIndex(int index)
{
    return index % 2 == 0;
}
inline constexpr int BorderStyleCount = 6;

// What a design may hold, as the windows' controls allow it and project files are held to: each
// side of the applet (0 to MaxAppletSide) and the width of a border (at most MaxBorderWidth; zero
// or less draws no border).
inline constexpr int MaxAppletSide = 10000;
inline constexpr int MaxBorderWidth = 1000;
