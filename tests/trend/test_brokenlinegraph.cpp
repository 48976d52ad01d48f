// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/brokenlinegraph.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int PerSecond = 5;
constexpr int Hour = 3600 * PerSecond;
constexpr double Break = std::numeric_limits<double>::quiet_NaN();

// The points the graph would draw its line through, over all of its data.
class DrawnGraph : public BrokenLineGraph
{
public:
    using BrokenLineGraph::BrokenLineGraph;

    [[nodiscard]] QVector<QCPGraphData> drawn() const
    {
        QVector<QCPGraphData> points;
        getOptimizedLineData(&points, data()->constBegin(), data()->constEnd());
        return points;
    }
};

} // namespace

// A line of more points than pixels is sampled, and still broken at every break.
class TestBrokenLineGraph : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryBreakOfADenseLine_data()
    {
        QTest::addColumn<QList<int>>("breaks");  // polls without a number, each a break
        QTest::addColumn<int>("missing");        // polls after each break left out, its misses
        QTest::newRow("one missed poll in an hour") << QList<int>{9003} << 0;
        QTest::newRow("three seconds without replies") << QList<int>{9003} << 14;
        QTest::newRow("a miss every ten minutes") << QList<int>{3001, 6002, 9003, 12004, 15005} << 0;
    }

    void keepsEveryBreakOfADenseLine()
    {
        QFETCH(const QList<int>, breaks);
        QFETCH(const int, missing);
        QCustomPlot plot;
        plot.resize(1000, 600);
        plot.show();
        auto *graph = new DrawnGraph(plot.xAxis, plot.yAxis);
        for (int poll = 0; poll < Hour; ++poll) {
            if (std::any_of(breaks.cbegin(), breaks.cend(), [&](int at) { return poll > at && poll <= at + missing; }))
                continue;
            const double value = breaks.contains(poll) ? Break : 5 + std::sin(poll / 300.0);
            graph->addData(double(poll) / PerSecond, value);
        }
        plot.xAxis->setRange(0, Hour / PerSecond);
        plot.yAxis->setRange(3, 7);
        plot.replot();

        const QVector<QCPGraphData> drawn = graph->drawn();
        const auto drawnBreaks = std::count_if(drawn.cbegin(), drawn.cend(),
                                               [](const QCPGraphData &point) { return std::isnan(point.value); });
        QCOMPARE(drawnBreaks, breaks.size());
        // Still sampled: a few points a pixel, not one per reading.
        QVERIFY2(drawn.size() < Hour / 4, qPrintable(QString::number(drawn.size())));
    }
};

QTEST_MAIN(TestBrokenLineGraph)
#include "test_brokenlinegraph.moc"
