// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qcustomplot.h>

// A graph whose line is broken at every NaN value, however dense its data. QCustomPlot's
// sampling of more points than pixels folds a NaN into the values around it in the same
// pixel, so that a short gap in an hour of readings would be drawn across; here each run
// between breaks is sampled on its own.
class BrokenLineGraph : public QCPGraph
{
    Q_OBJECT

public:
    using QCPGraph::QCPGraph;

protected:
    void getOptimizedLineData(QVector<QCPGraphData> *lineData, const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override;
};
