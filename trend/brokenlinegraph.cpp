// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/brokenlinegraph.h"

#include <algorithm>
#include <cmath>

// Splits the points at each NaN and has QCPGraph sample every piece by itself, joining the results
// in lineData with each NaN kept between its neighbours.
void BrokenLineGraph::getOptimizedLineData(QVector<QCPGraphData> *lineData,
                                           const QCPGraphDataContainer::const_iterator &begin,
                                           const QCPGraphDataContainer::const_iterator &end) const
{
    if (!lineData)
        return;
    lineData->clear();
    const auto isBreak = [](const QCPGraphData &point) { return std::isnan(point.value); };
    QVector<QCPGraphData> run;
    for (auto from = begin;;) {
        const auto to = std::find_if(from, end, isBreak);
        QCPGraph::getOptimizedLineData(&run, from, to);
        lineData->append(run);
        run.clear();
        if (to == end)
            return;
        lineData->append(*to);
        // After a break at the very last point this equals end, and the next pass adds an empty
        // run and returns.
        from = to + 1;
    }
}
