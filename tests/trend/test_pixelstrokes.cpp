// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/pixelstrokes.h"

#include <QTest>

#include <limits>

namespace {

constexpr double Break = std::numeric_limits<double>::quiet_NaN();

using Line = QList<QPointF>;
using Bars = QList<QRect>;
using Runs = QList<QList<QPointF>>;

} // namespace

// A dense line as bars a column wide (neighbours of one extent as one rectangle), a sparse
// one as strokes, broken at every NaN.
class TestPixelStrokes : public QObject
{
    Q_OBJECT

private slots:
    void lays_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<Bars>("bars");
        QTest::addColumn<Runs>("runs");

        // A digital input toggling in every column, drawn as steps: one rectangle.
        QTest::newRow("a step up and down in every column")
            << Line{{10.2, 50}, {10.2, 90}, {10.7, 90}, {11.3, 90}, {11.3, 50}, {11.8, 50}, {12.1, 50}, {12.1, 90}}
            << Bars{{10, 50, 3, 41}} << Runs{};
        QTest::newRow("a drifting line, a bar a column")
            << Line{{10.0, 40.5}, {10.5, 42.0}, {11.1, 43.9}, {11.6, 41.0}}
            << Bars{{10, 40, 1, 3}, {11, 41, 1, 3}} << Runs{};
        QTest::newRow("readings apart: strokes")
            << Line{{10, 40}, {30, 60}, {50, 45}} << Bars{} << Runs{{{10, 40}, {30, 60}, {50, 45}}};
        QTest::newRow("a break ends a bar and a stroke")
            << Line{{10.2, 50}, {10.6, 60}, {Break, Break}, {10.9, 80}, {40, 70}, {Break, Break}, {60, 20}}
            << Bars{{10, 50, 1, 11}} << Runs{{{10.9, 80}, {40, 70}}};
        QTest::newRow("dense, then apart")
            << Line{{10.2, 50}, {10.6, 60}, {11.1, 55}, {30, 20}}
            << Bars{{10, 50, 1, 11}, {11, 55, 1, 6}} << Runs{{{11.1, 55}, {30, 20}}};
    }

    void lays()
    {
        QFETCH(const Line, line);
        QFETCH(const Bars, bars);
        QFETCH(const Runs, runs);
        const PixelStrokes strokes = pixelStrokes(line);
        QCOMPARE(strokes.bars, bars);
        QCOMPARE(strokes.runs, runs);
    }
};

QTEST_GUILESS_MAIN(TestPixelStrokes)
#include "test_pixelstrokes.moc"
