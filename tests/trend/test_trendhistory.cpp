// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendhistory.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

const QDateTime Start(QDate(2026, 1, 5), QTime(8, 0));

constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Full = 10 * Minute; // how long readings stay whole
constexpr qint64 Day = 24 * Hour;

// One poll of a one-channel module, ms after Start: a reading (with or without a number) or a miss.
struct Poll {
    qint64 msecs;
    bool answered;
    std::optional<double> number;
    QString unit;
};
using Polls = QList<Poll>;

Poll readingAt(qint64 msecs, std::optional<double> number, const QString &unit = QStringLiteral("V"))
{
    return {msecs, true, number, unit};
}

Poll reading(int second, std::optional<double> number, const QString &unit = QStringLiteral("V"))
{
    return readingAt(second * Second, number, unit);
}

Poll missAt(qint64 msecs)
{
    return {msecs, false, std::nullopt, QString()};
}

Poll miss(int second)
{
    return missAt(second * Second);
}

// Where a point is expected, ms after Start: its number (none for a break) and, for a second
// folded into one point, the lowest and highest number of that second.
struct Expected {
    qint64 msecs;
    std::optional<double> number;
    std::optional<double> low = std::nullopt;
    std::optional<double> high = std::nullopt;

    Expected(int second, std::optional<double> value) : msecs(second * Second), number(value) {}
    Expected(qint64 at, std::optional<double> value, double lowest, double highest)
        : msecs(at), number(value), low(lowest), high(highest)
    {
    }
};
using ExpectedPoints = QList<Expected>;

Expected wholeAt(qint64 msecs, double number)
{
    return {msecs, number, number, number};
}

Expected breakAt(qint64 msecs)
{
    Expected gap(0, std::nullopt);
    gap.msecs = msecs;
    return gap;
}

ChannelReading channelReading(std::optional<double> number, const QString &unit)
{
    return {number ? QString::number(*number) + unit : QString(), number, unit, 0};
}

void compare(const TrendLine &points, const ExpectedPoints &expected)
{
    QCOMPARE(points.size(), expected.size());
    for (qsizetype index = 0; index < points.size(); ++index) {
        const TrendPoint &point = points.at(index);
        const Expected &want = expected.at(index);
        QCOMPARE(point.msecs, Start.addMSecs(want.msecs).toMSecsSinceEpoch());
        QCOMPARE(point.gap(), !want.number.has_value());
        if (!want.number)
            continue;
        QCOMPARE(point.value, *want.number);
        QCOMPARE(point.low, want.low.value_or(*want.number));
        QCOMPARE(point.high, want.high.value_or(*want.number));
    }
}

void feed(TrendHistory &history, const Polls &polls)
{
    for (const Poll &poll : polls) {
        const QDateTime at = Start.addMSecs(poll.msecs);
        if (poll.answered)
            history.add(at, {channelReading(poll.number, poll.unit)});
        else
            history.missed(at);
    }
}

} // namespace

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
        QTest::newRow("misses in a row are one break")
            << Polls{reading(0, 1.5), miss(1), miss(2), reading(3, none), miss(4), reading(5, 2.5)}
            << ExpectedPoints{{0, 1.5}, {1, none}, {5, 2.5}} << "V";
        QTest::newRow("nothing to break before the first number")
            << Polls{miss(0), reading(1, none), reading(2, 2.5)} << ExpectedPoints{{2, 2.5}} << "V";
        QTest::newRow("a new range's unit") << Polls{reading(0, 5.0), reading(1, 12.0, "mA"), reading(2, 12.5, "mA")}
                                            << ExpectedPoints{{0, 5.0}, {1, none}, {1, 12.0}, {2, 12.5}} << "mA";
        QTest::newRow("a range that is not known")
            << Polls{reading(0, 5.0), reading(1, none, QString()), reading(2, 5.5)}
            << ExpectedPoints{{0, 5.0}, {1, none}, {2, 5.5}} << "V";
        QTest::newRow("a clock set back") << Polls{reading(10, 1.5), reading(5, 2.5), miss(7), reading(12, 3.5)}
                                          << ExpectedPoints{{10, 1.5}, {10, 2.5}, {10, none}, {12, 3.5}} << "V";
    }

    void breaks()
    {
        QFETCH(const Polls, polls);
        QFETCH(const ExpectedPoints, points);
        QFETCH(const QString, unit);
        TrendHistory history(1);
        feed(history, polls);
        compare(history.points(0), points);
        QCOMPARE(history.unit(0), unit);
    }

    // A reply decoded into fewer readings than the module has channels loses nothing read.
    void aChannelWithoutAReadingIsABreak()
    {
        TrendHistory history(2);
        history.add(Start, {channelReading(1.5, "V"), channelReading(2.5, "V")});
        history.add(Start.addSecs(1), {channelReading(1.75, "V")});
        history.add(Start.addSecs(2), {channelReading(2.0, "V"), channelReading(3.0, "V"), channelReading(9, "V")});
        compare(history.points(0), {{0, 1.5}, {1, 1.75}, {2, 2.0}});
        compare(history.points(1), {{0, 2.5}, {1, std::nullopt}, {2, 3.0}});
    }

    void keepsOneDay()
    {
        constexpr int HourSecs = 3600;
        TrendHistory history(1);
        history.add(Start, {channelReading(1.0, "V")});
        history.add(Start.addSecs(HourSecs), {channelReading(2.0, "V")});
        history.missed(Start.addSecs(2 * HourSecs));
        history.add(Start.addSecs(3 * HourSecs), {channelReading(3.0, "V")});

        // The newest point makes the first one more than a day old.
        history.add(Start.addSecs(24 * HourSecs + 1), {channelReading(4.0, "V")});
        compare(history.points(0), {{HourSecs, 2.0}, {2 * HourSecs, std::nullopt}, {3 * HourSecs, 3.0}, {24 * HourSecs + 1, 4.0}});

        // A day after the second one, the break after it has nothing left to break.
        history.add(Start.addSecs(25 * HourSecs + 1), {channelReading(5.0, "V")});
        compare(history.points(0), {{3 * HourSecs, 3.0}, {24 * HourSecs + 1, 4.0}, {25 * HourSecs + 1, 5.0}});

        // A miss moves the day on too.
        history.missed(Start.addSecs(49 * HourSecs + 1));
        compare(history.points(0), {{25 * HourSecs + 1, 5.0}, {49 * HourSecs + 1, std::nullopt}});
        history.missed(Start.addSecs(50 * HourSecs));
        QVERIFY(history.points(0).isEmpty());
    }

    // Readings stay whole for ten minutes; older ones are one point per second of an
    // unbroken run, its last number and its lowest and highest, kept for a day.
    void foldsWhatIsOlderThanTenMinutes_data()
    {
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<ExpectedPoints>("points");
        const Polls second{readingAt(0, 1.0), readingAt(100, 3.0), readingAt(200, 2.0)};

        QTest::newRow("ten minutes old: whole")
            << (second + Polls{readingAt(Full, 4.0)})
            << ExpectedPoints{wholeAt(0, 1.0), wholeAt(100, 3.0), wholeAt(200, 2.0), wholeAt(Full, 4.0)};
        QTest::newRow("a millisecond older: folded with its second")
            << (second + Polls{readingAt(Full + 101, 4.0)})
            << ExpectedPoints{{0, 3.0, 1.0, 3.0}, wholeAt(200, 2.0), wholeAt(Full + 101, 4.0)};
        QTest::newRow("the whole second folded")
            << (second + Polls{readingAt(Full + 201, 4.0)})
            << ExpectedPoints{{0, 2.0, 1.0, 3.0}, wholeAt(Full + 201, 4.0)};
        QTest::newRow("each second on its own")
            << Polls{readingAt(900, 1.0), readingAt(1000, 2.0), readingAt(1100, 4.0), readingAt(1900, 3.0),
                     readingAt(Full + 2000, 5.0)}
            << ExpectedPoints{wholeAt(900, 1.0), {1000, 3.0, 2.0, 4.0}, wholeAt(Full + 2000, 5.0)};
        QTest::newRow("a gap stays a gap")
            << Polls{readingAt(0, 1.0), readingAt(100, 2.0), missAt(200), missAt(300), readingAt(400, 5.0),
                     readingAt(500, 6.0), readingAt(Full + 1000, 7.0)}
            << ExpectedPoints{{0, 2.0, 1.0, 2.0}, breakAt(200), {400, 6.0, 5.0, 6.0}, wholeAt(Full + 1000, 7.0)};
        QTest::newRow("a gap of seconds stays one break")
            << Polls{readingAt(0, 1.0), missAt(1000), missAt(2000), readingAt(3000, 2.0), readingAt(Full + 4000, 3.0)}
            << ExpectedPoints{wholeAt(0, 1.0), breakAt(1000), wholeAt(3000, 2.0), wholeAt(Full + 4000, 3.0)};
        QTest::newRow("a change of unit breaks the second")
            << Polls{readingAt(0, 5.0), readingAt(100, 12.0, "mA"), readingAt(200, 13.0, "mA"),
                     readingAt(Full + 1000, 14.0, "mA")}
            << ExpectedPoints{wholeAt(0, 5.0), breakAt(100), {100, 13.0, 12.0, 13.0}, wholeAt(Full + 1000, 14.0)};
        QTest::newRow("a day old: kept")
            << (second + Polls{readingAt(Day, 4.0)}) << ExpectedPoints{{0, 2.0, 1.0, 3.0}, wholeAt(Day, 4.0)};
        QTest::newRow("older than a day: gone")
            << (second + Polls{readingAt(1000, 5.0), readingAt(Day + 1, 4.0)})
            << ExpectedPoints{wholeAt(1000, 5.0), wholeAt(Day + 1, 4.0)};
    }

    void foldsWhatIsOlderThanTenMinutes()
    {
        QFETCH(const Polls, polls);
        QFETCH(const ExpectedPoints, points);
        TrendHistory history(1);
        feed(history, polls);
        compare(history.points(0), points);
    }

    // A day and an hour of readings every 100 ms: what is kept is a point a second for the
    // day and every reading of the last ten minutes, not the day's 864000 readings.
    void aDayOfReadingsIsAPointASecond()
    {
        TrendHistory history(1);
        constexpr qint64 Period = 100;
        for (qint64 at = 0; at <= Day + Hour; at += Period)
            history.add(Start.addMSecs(at), {channelReading(double(at % 7000), "V")});
        const TrendLine &points = history.points(0);
        const qint64 folded = (Day - Full) / Second;
        const qint64 whole = Full / Period + 1;
        QCOMPARE(points.size(), folded + whole);
        QCOMPARE(points.at(0).msecs, Start.addMSecs(Hour).toMSecsSinceEpoch());
        // Every folded second holds its ten readings.
        QCOMPARE(points.at(1).low, double((Hour + Second) % 7000));
        QCOMPARE(points.at(1).high, double((Hour + Second) % 7000 + 900));
        QCOMPARE(points.at(folded).msecs, Start.addMSecs(Hour + Day - Full).toMSecsSinceEpoch());
    }
};

QTEST_GUILESS_MAIN(TestTrendHistory)
#include "test_trendhistory.moc"
