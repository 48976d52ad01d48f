// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/frameplacement.h"

#include <algorithm>
#include <array>

namespace FramePlacement {

namespace {

enum class Side { Right, Left, Below, Above };

// A frame of size on one side of other, Gap away, lined up with other's top or left edge.
QRect nextTo(const QRect &area, const QRect &other, QSize size, Side side)
{
    QRect placed(QPoint(), size);
    switch (side) {
    case Side::Right:
        placed.moveTopLeft({other.right() + 1 + Gap, other.top()});
        break;
    case Side::Left:
        placed.moveTopLeft({other.left() - Gap - size.width(), other.top()});
        break;
    case Side::Below:
        placed.moveTopLeft({other.left(), other.bottom() + 1 + Gap});
        break;
    case Side::Above:
        placed.moveTopLeft({other.left(), other.top() - Gap - size.height()});
        break;
    }
    return within(area, placed);
}

} // namespace

QRect within(const QRect &area, const QRect &frame)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

Pair beside(const QRect &area, const QRect &otherFrame, const QSize &size)
{
    const QRect other = within(area, otherFrame);
    const int w = size.width();
    const int h = size.height();
    if (area.right() - other.right() - Gap >= w)
        return {nextTo(area, other, size, Side::Right), other};
    if (other.left() - area.left() - Gap >= w)
        return {nextTo(area, other, size, Side::Left), other};
    if (other.width() + Gap + w <= area.width()) {
        // Neither side has room, the area has: the two side by side in its middle.
        QRect moved = other;
        moved.moveLeft(area.left() + (area.width() - other.width() - Gap - w) / 2);
        return {nextTo(area, moved, size, Side::Right), moved};
    }
    if (area.bottom() - other.bottom() - Gap >= h)
        return {nextTo(area, other, size, Side::Below), other};
    if (other.top() - area.top() - Gap >= h)
        return {nextTo(area, other, size, Side::Above), other};
    if (other.height() + Gap + h <= area.height()) {
        QRect moved = other;
        moved.moveTop(area.top() + (area.height() - other.height() - Gap - h) / 2);
        return {nextTo(area, moved, size, Side::Below), moved};
    }
    // No room for both whole: other at the area's edge, the frame cut to what is left.
    const QSize beside(area.width() - other.width() - Gap, std::min(h, area.height()));
    const QSize below(std::min(w, area.width()), area.height() - other.height() - Gap);
    const auto kept = [](QSize s) { return s.isValid() ? qint64(s.width()) * s.height() : 0; };
    QRect moved = other;
    if (kept(beside) >= kept(below) && kept(beside) > 0) {
        moved.moveLeft(area.left());
        return {nextTo(area, moved, beside, Side::Right), moved};
    }
    if (kept(below) > 0) {
        moved.moveTop(area.top());
        return {nextTo(area, moved, below, Side::Below), moved};
    }
    // Other fills the area: the frame over it, whole where it can be.
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    return {within(area, placed), other};
}

QRect clearOf(const QRect &area, const QRect &frame, const QRect &avoid)
{
    if (!frame.intersects(avoid))
        return frame;
    std::array<QRect, 4> moves{frame, frame, frame, frame};
    moves[0].moveRight(avoid.left() - 1);
    moves[1].moveLeft(avoid.right() + 1);
    moves[2].moveBottom(avoid.top() - 1);
    moves[3].moveTop(avoid.bottom() + 1);
    QRect best = frame;
    int shortest = -1;
    for (const QRect &moved : moves) {
        const int way = (moved.topLeft() - frame.topLeft()).manhattanLength();
        if (area.contains(moved) && (shortest < 0 || way < shortest)) {
            best = moved;
            shortest = way;
        }
    }
    return best;
}

} // namespace FramePlacement
