// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/freestrip.h"

#include <algorithm>
#include <vector>

namespace FreeStrip {

QRect widest(const QSize &area, const QList<QRect> &taken, int height)
{
    QRect best;
    int bestLowTop = 0; // the lowest top of the same strip, scanning upwards
    const int left = Margin;
    const int right = area.width() - Margin; // exclusive
    for (int top = area.height() - Margin - height; top >= Margin; --top) {
        // The controls across this band, as spans of x kept clear (margin included).
        std::vector<std::pair<int, int>> blocked;
        for (const QRect &r : taken) {
            if (r.top() - Margin < top + height && r.bottom() + 1 + Margin > top)
                blocked.emplace_back(r.left() - Margin, r.right() + 1 + Margin);
        }
        std::sort(blocked.begin(), blocked.end());
        int from = left;
        auto consider = [&](int to) {
            if (to - from > best.width()) {
                best = QRect(from, top, to - from, height);
                bestLowTop = top;
            } else if (to - from == best.width() && from == best.left() && best.top() == top + 1) {
                best.moveTop(top); // the same strip, one row higher
            }
        };
        for (const auto &[start, end] : blocked) {
            consider(std::min(start, right));
            from = std::max(from, end);
        }
        consider(right);
    }
    // Centred in the height the strip is free for, not pressed against a control or the edge.
    best.moveTop((best.top() + bestLowTop) / 2);
    return best;
}

} // namespace FreeStrip
