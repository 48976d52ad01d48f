// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Where a window's frame (title bar and border included) goes in a screen's available area,
// the screen less its panels and docks, as plain rectangles: a window shown whole, a window
// beside another, a window off another.
namespace FramePlacement {

inline constexpr int Gap = 8; // between two windows placed side by side

// The frame moved into area, and cut to area's size where it is larger.
[[nodiscard]] QRect within(const QRect &area, const QRect &frame);

struct Pair {
    QRect placed; // the frame placed beside the other
    QRect other;  // the other's frame, moved where it made room
};

// A frame of size beside other, both within area, Gap apart: at other's top on its right or
// its left, where that side has room; else both side by side, other moved over; else at
// other's left below or above it; else both one above the other. Where the area has room for
// neither whole, other goes to the area's edge and the frame is cut to what is left beside
// or below it, whichever keeps more of it.
[[nodiscard]] Pair beside(const QRect &area, const QRect &other, const QSize &size);

// The frame moved the shortest way, staying within area, to cover nothing of avoid; as it is
// where it covers nothing of it already, and where area has no such place.
[[nodiscard]] QRect clearOf(const QRect &area, const QRect &frame, const QRect &avoid);

} // namespace FramePlacement
