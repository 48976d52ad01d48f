// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendhistory.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Every time in these tests is an offset in seconds from this fixed moment, so no result depends
// on the clock.
const QDateTime Start(QDate(2026, 1, 5), QTime(8, 0));

// One poll of a one-channel module: a reading (with or without a number) or a miss.
struct Poll {
    int second;
    bool answered;
    // Empty with answered set means a reply that held no number. breaks() hands that to add(),
    // while a poll without an answer goes to missed().
    std::optional<double> number;
    QString unit;
};
using Polls = QList<Poll>;

Poll reading(int second, std::optional<double> number, const QString &unit = QStringLiteral("V"))
{
    return {second, true, number, unit};
}

Poll miss(int second)
{
    return {second, false, std::nullopt, QString()};
}

// Where a point is expected: its second after Start and its number, none for a break.
struct Expected {
    int second;
    std::optional<double> number;
};
using ExpectedPoints = QList<Expected>;

ChannelReading channelReading(std::optional<double> number, const QString &unit)
{
    // The unit is handed on even when there is no number, so a reading can lack its number and
    // still tell which unit the channel has.
    return {number ? QString::number(*number) + unit : QString(), number, unit, 0};
}

void compare(const QList<TrendPoint> &points, const ExpectedPoints &expected)
{
    // A failed QCOMPARE returns from this function only. That keeps the loop below from reading
    // past the end of the shorter list, while the calling test is marked as failed but runs on.
    QCOMPARE(points.size(), expected.size());
    for (qsizetype index = 0; index < points.size(); ++index) {
        const TrendPoint &point = points.at(index);
        const Expected &want = expected.at(index);
        QCOMPARE(point.msecs, Start.addSecs(want.second).toMSecsSinceEpoch());
        QCOMPARE(point.gap(), !want.number.has_value());
        // For a break only the time and gap() are checked, not the value stored with it.
        if (want.number)
            QCOMPARE(point.value, *want.number);
    }
}

} // namespace

// QTest can hold these lists in its data columns, and QFETCH can get them back, only once they are
// known as meta types.
Q_DECLARE_METATYPE(Polls)
Q_DECLARE_METATYPE(ExpectedPoints)

// What a trend keeps: the numbers read, the breaks in each line and no more than a day.
class TestTrendHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNumbersOfEachChannel()
    {
        TrendHistory history(3);
        history.add(Start, {channelReading(4.9987, "V"), channelReading(12.5, "mA"), channelReading(1, QString())});
        history.add(Start.addSecs(1),
                    {channelReading(5.0012, "V"), channelReading(12.25, "mA"), channelReading(0, QString())});
        compare(history.points(0), {{0, 4.9987}, {1, 5.0012}});
        compare(history.points(1), {{0, 12.5}, {1, 12.25}});
        compare(history.points(2), {{0, 1}, {1, 0}});
        QCOMPARE(history.unit(0), QStringLiteral("V"));
        QCOMPARE(history.unit(1), QStringLiteral("mA"));
        QCOMPARE(history.unit(2), QString());
        QCOMPARE(history.latest(), Start.addSecs(1).toMSecsSinceEpoch());
    }

    void breaks_data()
    {
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<ExpectedPoints>("points");
        QTest::addColumn<QString>("unit");
        const std::optional<double> none;
        const double infinity = std::numeric_limits<double>::infinity();

        QTest::newRow("a missed poll") << Polls{reading(0, 1.5), miss(1), reading(2, 2.5)}
                                       << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}} << "V";
        QTest::newRow("a reading with no number") << Polls{reading(0, 1.5), reading(1, none), reading(2, 2.5)}
                                                  << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}} << "V";
        QTest::newRow("a number that is not finite") << Polls{reading(0, 1.5), reading(1, infinity), reading(2, 2.5)}
                                                     << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}} << "V";
        // Seconds 1 to 4 bring misses and a reading without a number in turn. Only the first of
        // them leaves a point, so the line has one break at 1 and goes on at 5.
        QTest::newRow("misses in a row are one break")
            << Polls{reading(0, 1.5), miss(1), miss(2), reading(3, none), miss(4), reading(5, 2.5)}
            << ExpectedPoints{{0, 1.5}, {1, none}, {5, 2.5}} << "V";
        // The line has no point yet at seconds 0 and 1, so neither the miss nor the empty reading
        // is kept.
        QTest::newRow("nothing to break before the first number")
            << Polls{miss(0), reading(1, none), reading(2, 2.5)} << ExpectedPoints{{2, 2.5}} << "V";
        // Second 1 gives two points of the same time: first the break, then 12.0 mA. Without the
        // break a line would join 5 V to 12 mA. The next mA reading adds no further break.
        QTest::newRow("a new range's unit") << Polls{reading(0, 5.0), reading(1, 12.0, "mA"), reading(2, 12.5, "mA")}
                                            << ExpectedPoints{{0, 5.0}, {1, none}, {1, 12.0}, {2, 12.5}} << "mA";
        // The reading without number or unit makes the one break. When V comes back at second 2 it
        // starts the line again without a second break.
        QTest::newRow("a range that is not known")
            << Polls{reading(0, 5.0), reading(1, none, QString()), reading(2, 5.5)}
            << ExpectedPoints{{0, 5.0}, {1, none}, {2, 5.5}} << "V";
        // Times never run backwards in a line: the reading at 5 and the miss at 7 are both kept at
        // 10, the latest time so far. The reading at 12 is later and keeps its own time.
        QTest::newRow("a clock set back") << Polls{reading(10, 1.5), reading(5, 2.5), miss(7), reading(12, 3.5)}
                                          << ExpectedPoints{{10, 1.5}, {10, 2.5}, {10, none}, {12, 3.5}} << "V";
    }

    void breaks()
    {
        QFETCH(const Polls, polls);
        QFETCH(const ExpectedPoints, points);
        QFETCH(const QString, unit);
        TrendHistory history(1);
        for (const Poll &poll : polls) {
            const QDateTime at = Start.addSecs(poll.second);
            if (poll.answered)
                history.add(at, {channelReading(poll.number, poll.unit)});
            else
                history.missed(at);
        }
        compare(history.points(0), points);
        QCOMPARE(history.unit(0), unit);
        // Breaks count as appended points too. These polls lie seconds apart, so nothing has grown
        // too old and the count equals the size.
        QCOMPARE(history.appended(0), points.size());
    }

    // A reply decoded into fewer readings than the module has channels loses nothing read.
    void aChannelWithoutAReadingIsABreak()
    {
        TrendHistory history(2);
        history.add(Start, {channelReading(1.5, "V"), channelReading(2.5, "V")});
        // Channel 1 gets no reading here and so a break at second 1. The next reply has a third
        // reading for a module of two channels, and that one is left out.
        history.add(Start.addSecs(1), {channelReading(1.75, "V")});
        history.add(Start.addSecs(2), {channelReading(2.0, "V"), channelReading(3.0, "V"), channelReading(9, "V")});
        compare(history.points(0), {{0, 1.5}, {1, 1.75}, {2, 2.0}});
        compare(history.points(1), {{0, 2.5}, {1, std::nullopt}, {2, 3.0}});
    }

    void keepsOneDay()
    {
        constexpr int Hour = 3600;
        TrendHistory history(1);
        history.add(Start, {channelReading(1.0, "V")});
        history.add(Start.addSecs(Hour), {channelReading(2.0, "V")});
        history.missed(Start.addSecs(2 * Hour));
        history.add(Start.addSecs(3 * Hour), {channelReading(3.0, "V")});

        // The newest point makes the first one more than a day old.
        history.add(Start.addSecs(24 * Hour + 1), {channelReading(4.0, "V")});
        // A day before the newest point is second 1. The point at 0 is older and goes; the one at
        // one hour stays.
        compare(history.points(0), {{Hour, 2.0}, {2 * Hour, std::nullopt}, {3 * Hour, 3.0}, {24 * Hour + 1, 4.0}});

        // A day after the second one, the break after it has nothing left to break.
        history.add(Start.addSecs(25 * Hour + 1), {channelReading(5.0, "V")});
        // The day now starts at one hour and one second, so 2.0 goes. The break at two hours is
        // young enough, but it would come first in the line and goes with it.
        compare(history.points(0), {{3 * Hour, 3.0}, {24 * Hour + 1, 4.0}, {25 * Hour + 1, 5.0}});
        // The count covers what was ever appended and does not fall when old points go: four
        // numbers and a break before, now 5.0, of which three points are left.
        QCOMPARE(history.appended(0), 6);

        // A miss moves the day on too.
        history.missed(Start.addSecs(49 * Hour + 1));
        // The reading 5.0 is exactly a day old here and is still kept; 4.0, an hour older, is not.
        compare(history.points(0), {{25 * Hour + 1, 5.0}, {49 * Hour + 1, std::nullopt}});
        history.missed(Start.addSecs(50 * Hour));
        // The day starts at 26 hours now, so 5.0 goes and the break after it as well. This second
        // miss in a row appended nothing, so the count stays at the 7 reached with the first.
        QVERIFY(history.points(0).isEmpty());
        QCOMPARE(history.appended(0), 7);
    }
};

// The history needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTrendHistory)
#include "test_trendhistory.moc"
