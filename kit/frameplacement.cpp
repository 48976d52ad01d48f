// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/frameplacement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace FramePlacement {

namespace {

// Rows for columns: what is worked out beside a window serves above and below it too.
QRect flipped(const QRect &r)
{
    return {r.y(), r.x(), r.height(), r.width()};
}

Pair flipped(const Pair &pair)
{
    return {flipped(pair.placed), flipped(pair.other)};
}

// A frame of size on other's right, Gap away, at other's top.
Pair onTheRight(const QRect &area, const QRect &other, const QSize &size)
{
    return {within(area, QRect(QPoint(other.right() + 1 + Gap, other.top()), size)), other};
}

// The frame on other's right or left where that side has room; else both side by side in
// the area's middle, other moved over, where the area has room for both.
std::optional<Pair> sideBySide(const QRect &area, const QRect &other, const QSize &size)
{
    if (area.right() - other.right() - Gap >= size.width())
        return onTheRight(area, other, size);
    if (other.left() - area.left() - Gap >= size.width())
        return Pair{within(area, QRect(QPoint(other.left() - Gap - size.width(), other.top()), size)), other};
    if (other.width() + Gap + size.width() > area.width())
        return std::nullopt;
    QRect moved = other;
    moved.moveLeft(area.left() + (area.width() - other.width() - Gap - size.width()) / 2);
    return onTheRight(area, moved, size);
}

// Other at the area's left edge and the frame cut to the width left on its right.
Pair cutBeside(const QRect &area, const QRect &other, const QSize &size)
{
    QRect moved = other;
    moved.moveLeft(area.left());
    return onTheRight(area, moved, {area.width() - other.width() - Gap, std::min(size.height(), area.height())});
}

qint64 kept(const QRect &frame)
{
    return frame.isValid() ? qint64(frame.width()) * frame.height() : 0;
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
    if (const std::optional<Pair> pair = sideBySide(area, other, size))
        return *pair;
    if (const std::optional<Pair> pair = sideBySide(flipped(area), flipped(other), size.transposed()))
        return flipped(*pair);
    // No room for both whole: the frame cut beside or below other, whichever keeps more of it.
    const Pair beside = cutBeside(area, other, size);
    const Pair below = flipped(cutBeside(flipped(area), flipped(other), size.transposed()));
    if (kept(beside.placed) > 0 && kept(beside.placed) >= kept(below.placed))
        return beside;
    if (kept(below.placed) > 0)
        return below;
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
