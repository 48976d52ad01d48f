// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/pixelstrokes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

[[nodiscard]] bool isBreak(const QPointF &point)
{
    return std::isnan(point.x()) || std::isnan(point.y());
}

[[nodiscard]] int pixel(double coordinate)
{
    // Rounds down on both sides of zero: -0.5 falls in pixel -1, where a plain cast would put it
    // in pixel 0 together with 0.5.
    return int(std::floor(coordinate));
}

// The bar of the column being drawn, and the bars before it.
class Bars
{
public:
    explicit Bars(QList<QRect> &bars) : bars_(bars) {}

    // Widens the open bar to cover both values, rows inclusive: 12.7 to 10.2 covers rows 10 to 12,
    // a height of 3, and a level piece still gets one row.
    void add(int column, double from, double to)
    {
        const int top = pixel(std::min(from, to));
        const int bottom = pixel(std::max(from, to));
        if (open_ && open_->left() != column)
            close();
        if (!open_)
            open_ = QRect(column, top, 1, bottom - top + 1);
        else
            *open_ = open_->united(QRect(column, top, 1, bottom - top + 1));
    }

    // Joins the finished bar to the one before when they touch and cover the same rows, so a level
    // stretch becomes one wide rectangle. With no bar open it does nothing.
    void close()
    {
        if (!open_)
            return;
        QRect bar = *std::exchange(open_, std::nullopt);
        if (!bars_.isEmpty()) {
            QRect &before = bars_.last();
            if (before.right() + 1 == bar.left() && before.top() == bar.top() && before.bottom() == bar.bottom()) {
                before.setRight(bar.right());
                return;
            }
        }
        bars_.append(bar);
    }

private:
    QList<QRect> &bars_;
    std::optional<QRect> open_;
};

} // namespace

PixelStrokes pixelStrokes(const QList<QPointF> &line)
{
    PixelStrokes strokes;
    Bars bars(strokes.bars);
    QList<QPointF> run;
    const auto closeRun = [&] {
        if (run.size() > 1)
            strokes.runs.append(run);
        run.clear();
    };
    std::optional<QPointF> before;
    for (const QPointF &point : line) {
        if (isBreak(point)) {
            closeRun();
            bars.close();
            // The next point starts afresh, so a point alone between two breaks draws nothing.
            before.reset();
            continue;
        }
        if (before) {
            const int from = pixel(before->x());
            const int to = pixel(point.x());
            if (std::abs(to - from) <= 1) {
                // Within a column, or into the next one: what the pixels there show.
                closeRun();
                // The old column keeps the earlier level and the new one takes the whole change:
                // from (5.8, 10) to (6.1, 14), column 5 gets row 10 and column 6 rows 10 to 14.
                if (to != from)
                    bars.add(from, before->y(), before->y());
                bars.add(to, before->y(), point.y());
            } else {
                bars.close();
                // Starting at the earlier point joins the stroke to the bar that ended there.
                if (run.isEmpty())
                    run.append(*before);
                run.append(point);
            }
        }
        before = point;
    }
    closeRun();
    bars.close();
    return strokes;
}
