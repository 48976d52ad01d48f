// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/pixelcolumns.h"
#include "trend/trendline.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Break = std::numeric_limits<double>::quiet_NaN();
constexpr qint64 Start = 1'767'600'000'000; // a morning in 2026, in ms
constexpr qint64 Period = 200;               // 5 readings a second

// The points drawn in one pixel column of a chart from Start over the given ms per column.
struct ColumnSeen {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    int points = 0;
};

[[nodiscard]] double keyOf(qint64 msecs)
{
    return double(msecs) / 1000.0;
}

// The column of a drawn point, as the chart places it.
[[nodiscard]] int columnOf(double key, double msecsPerColumn)
{
    return int(std::floor(double(std::llround(key * 1000) - Start) / msecsPerColumn));
}

} // namespace

// What a pixel column shows of a line: its span once, its last value as the level it
// leaves at, every break, and no more than a few points however dense the readings.
class TestPixelColumns : public QObject
{
    Q_OBJECT

private slots:
    // A digital input toggling at every reading for ten minutes: every column holds three
    // readings or more, spans 0 to 1 once and leaves at its last reading.
    void aTogglingInputKeepsItsSteps_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("907 columns") << 907;
        QTest::newRow("fewer columns than a second has readings") << 100;
    }

    void aTogglingInputKeepsItsSteps()
    {
        QFETCH(const int, columns);
        TrendLine line;
        constexpr qint64 Readings = 600 * 1000 / Period;
        for (qint64 index = 0; index < Readings; ++index)
            line.put(Start + index * Period, double(index % 2));
        const double span = double(Readings * Period);
        const double perColumn = span / columns;
        const QList<DrawnPoint> drawn = pixelColumns(line, double(Start), double(Start) + span, columns);

        QVERIFY2(drawn.size() <= 3 * columns, qPrintable(QString::number(drawn.size())));
        QList<ColumnSeen> seen(columns);
        for (const DrawnPoint &point : drawn) {
            ColumnSeen &column = seen[columnOf(point.key, perColumn)];
            column.low = std::min(column.low, point.value);
            column.high = std::max(column.high, point.value);
            ++column.points;
        }
        for (int column = 0; column < columns; ++column) {
            QCOMPARE(seen.at(column).low, 0.0);
            QCOMPARE(seen.at(column).high, 1.0);
        }
        // The level a column leaves at is its last reading's.
        QList<qint64> lastReading(columns);
        for (qint64 index = 0; index < Readings; ++index)
            lastReading[int(std::floor(double(index * Period) / perColumn))] = index;
        for (qsizetype index = 0; index < drawn.size(); ++index) {
            const int column = columnOf(drawn.at(index).key, perColumn);
            if (index + 1 < drawn.size() && columnOf(drawn.at(index + 1).key, perColumn) == column)
                continue;
            QCOMPARE(drawn.at(index).key, keyOf(Start + lastReading.at(column) * Period));
            QCOMPARE(drawn.at(index).value, double(lastReading.at(column) % 2));
        }
    }

    // Fewer readings than columns: each one is drawn as it is.
    void sparseReadingsAreDrawnAsTheyAre()
    {
        TrendLine line;
        const QList<double> values{1.0, 4.0, 2.0, 2.5};
        for (qsizetype index = 0; index < values.size(); ++index)
            line.put(Start + index * 1000, values.at(index));
        const QList<DrawnPoint> drawn = pixelColumns(line, double(Start), double(Start + 3000), 900);
        QCOMPARE(drawn.size(), values.size());
        for (qsizetype index = 0; index < values.size(); ++index) {
            QCOMPARE(drawn.at(index).key, keyOf(Start + index * 1000));
            QCOMPARE(drawn.at(index).value, values.at(index));
        }
    }

    // An hour at 5 readings a second on 1000 columns: every break of the readings is a break
    // of the drawn line, whatever falls into its column beside it.
    void everyBreakStays_data()
    {
        QTest::addColumn<QList<int>>("breaks"); // readings without a number
        QTest::addColumn<int>("missing");       // readings left out after each break
        QTest::newRow("one missed poll in an hour") << QList<int>{9003} << 0;
        QTest::newRow("three seconds without replies") << QList<int>{9003} << 14;
        QTest::newRow("a miss every ten minutes") << QList<int>{3001, 6002, 9003, 12004, 15005} << 0;
    }

    void everyBreakStays()
    {
        QFETCH(const QList<int>, breaks);
        QFETCH(const int, missing);
        constexpr int Readings = 3600 * 5;
        TrendLine line;
        for (int index = 0; index < Readings; ++index) {
            if (std::any_of(breaks.cbegin(), breaks.cend(), [&](int at) { return index > at && index <= at + missing; }))
                continue;
            line.put(Start + index * Period, breaks.contains(index) ? Break : 5 + std::sin(index / 300.0));
        }
        const QList<DrawnPoint> drawn = pixelColumns(line, double(Start), double(Start + Readings * Period), 1000);
        const auto drawnBreaks =
            std::count_if(drawn.cbegin(), drawn.cend(), [](const DrawnPoint &point) { return std::isnan(point.value); });
        QCOMPARE(drawnBreaks, breaks.size());
        QVERIFY2(drawn.size() <= 3 * 1000 + 4 * breaks.size(), qPrintable(QString::number(drawn.size())));
    }

    // The line runs on to the reading just before the shown time and the one just after it.
    void runsOnToThePointsOutside()
    {
        TrendLine line;
        for (int second = 0; second < 10; ++second)
            line.put(Start + second * 1000, double(second));
        const QList<DrawnPoint> drawn = pixelColumns(line, double(Start + 2500), double(Start + 5500), 300);
        QList<double> values;
        for (const DrawnPoint &point : drawn)
            values << point.value;
        QCOMPARE(values, QList<double>({2, 3, 4, 5, 6}));
    }

    // A folded second is drawn with its span and its last number, entered at the end nearer
    // to the line before it.
    void aFoldedSecondShowsItsSpan()
    {
        TrendLine line;
        line.put(Start, 2.0);
        line.put(Start + 1010, 5.0);
        line.put(Start + 1020, 1.0);
        line.put(Start + 1030, 3.0);
        line.foldBefore(Start + 2000);
        QCOMPARE(line.size(), 2);
        const QList<DrawnPoint> drawn = pixelColumns(line, double(Start), double(Start + 2000), 1000);
        QList<double> values;
        for (const DrawnPoint &point : drawn)
            values << point.value;
        QCOMPARE(values, QList<double>({2, 1, 5, 3}));
    }
};

QTEST_GUILESS_MAIN(TestPixelColumns)
#include "test_pixelcolumns.moc"
