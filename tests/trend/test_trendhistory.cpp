// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend/trendchannels.h"
#include "trend/trendhistory.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Every time in these tests is an offset in seconds from this fixed moment, so no result depends
// on the clock.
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
    // Empty with answered set means a reply that held no number. breaks() hands that to add(),
    // while a poll without an answer goes to missed().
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
    // The unit is handed on even when there is no number, so a reading can lack its number and
    // still tell which unit the channel has.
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

// A trend of one channel of a panel, fed poll by poll.
struct OneChannel {
    TrendHistory history;
    TrendChannels channels{history};
    qsizetype channel = channels.add(QString(), {QStringLiteral("Ch0"), false});

    void feed(const Polls &polls)
    {
        for (const Poll &poll : polls) {
            const QDateTime at = Start.addMSecs(poll.msecs);
            if (poll.answered)
                channels.read(channel, at, channelReading(poll.number, poll.unit));
            else
                channels.gap(channel, at);
        }
    }

    [[nodiscard]] const TrendLine &points(const QString &unit = QStringLiteral("V")) const
    {
        static const TrendLine none;
        const std::optional<qsizetype> series = history.findSeries({QString(), QStringLiteral("Ch0"), unit});
        return series ? history.points(*series) : none;
    }
};

[[nodiscard]] UnitChange changeAt(qint64 msecs, const QString &from, const QString &to, const QString &source = {})
{
    return {Start.addMSecs(msecs).toMSecsSinceEpoch(), source, from, to};
}

} // namespace

using UnitPoints = QList<std::pair<QString, ExpectedPoints>>;
using UnitChanges = QList<UnitChange>;

Q_DECLARE_METATYPE(Polls)
Q_DECLARE_METATYPE(ExpectedPoints)
Q_DECLARE_METATYPE(UnitPoints)
Q_DECLARE_METATYPE(UnitChanges)

// What a trend keeps: the numbers read, the breaks in each line and no more than a day.
class TestTrendHistory : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheNumbersOfEachChannel()
    {
        TrendHistory history;
        TrendChannels channels(history);
        for (const char *name : {"Ch0", "Ch1", "DI0"})
            channels.add(QStringLiteral("2418 @3"), {QString::fromLatin1(name), name[0] == 'D'});
        const auto poll = [&](int second, const ChannelReadings &readings) {
            for (qsizetype channel = 0; channel < readings.size(); ++channel)
                channels.read(channel, Start.addSecs(second), readings.at(channel));
        };
        poll(0, {channelReading(4.9987, "V"), channelReading(12.5, "mA"), channelReading(1, QString())});
        poll(1, {channelReading(5.0012, "V"), channelReading(12.25, "mA"), channelReading(0, QString())});
        QCOMPARE(history.seriesCount(), 3);
        compare(history.points(0), {{0, 4.9987}, {1, 5.0012}});
        compare(history.points(1), {{0, 12.5}, {1, 12.25}});
        compare(history.points(2), {{0, 1}, {1, 0}});
        QCOMPARE(history.key(0), (TrendSeriesKey{"2418 @3", "Ch0", "V"}));
        QCOMPARE(history.key(1), (TrendSeriesKey{"2418 @3", "Ch1", "mA"}));
        QCOMPARE(history.key(2), (TrendSeriesKey{"2418 @3", "DI0", QString()}));
        QVERIFY(!history.digital(0));
        QVERIFY(history.digital(2));
        QCOMPARE(channels.currentSeries(1), 1);
        QCOMPARE(history.latest(), Start.addSecs(1).toMSecsSinceEpoch());
        QVERIFY(history.unitChanges().empty());
    }

    void breaks_data()
    {
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<ExpectedPoints>("points");
        const std::optional<double> none;
        const double infinity = std::numeric_limits<double>::infinity();

        QTest::newRow("a missed poll") << Polls{reading(0, 1.5), miss(1), reading(2, 2.5)}
                                       << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}};
        QTest::newRow("a reading with no number") << Polls{reading(0, 1.5), reading(1, none), reading(2, 2.5)}
                                                  << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}};
        QTest::newRow("a number that is not finite") << Polls{reading(0, 1.5), reading(1, infinity), reading(2, 2.5)}
                                                     << ExpectedPoints{{0, 1.5}, {1, none}, {2, 2.5}};
        QTest::newRow("misses in a row are one break")
            << Polls{reading(0, 1.5), miss(1), miss(2), reading(3, none), miss(4), reading(5, 2.5)}
            << ExpectedPoints{{0, 1.5}, {1, none}, {5, 2.5}};
        QTest::newRow("nothing to break before the first number")
            << Polls{miss(0), reading(1, none), reading(2, 2.5)} << ExpectedPoints{{2, 2.5}};
        QTest::newRow("a range that is not known")
            << Polls{reading(0, 5.0), reading(1, none, QString()), reading(2, 5.5)}
            << ExpectedPoints{{0, 5.0}, {1, none}, {2, 5.5}};
        QTest::newRow("a clock set back") << Polls{reading(10, 1.5), reading(5, 2.5), miss(7), reading(12, 3.5)}
                                          << ExpectedPoints{{10, 1.5}, {10, 2.5}, {10, none}, {12, 3.5}};
    }

    void breaks()
    {
        QFETCH(const Polls, polls);
        QFETCH(const ExpectedPoints, points);
        OneChannel trend;
        trend.feed(polls);
        compare(trend.points(), points);
        // A reading with no number, whatever its unit, is a gap in the unit read before.
        QCOMPARE(trend.history.seriesCount(), 1);
        QVERIFY(trend.history.unitChanges().empty());
    }

    void keepsOneDay()
    {
        constexpr int HourSecs = 3600;
        OneChannel trend;
        trend.feed({reading(0, 1.0), reading(HourSecs, 2.0), miss(2 * HourSecs), reading(3 * HourSecs, 3.0)});

        // The newest point makes the first one more than a day old.
        trend.feed({reading(24 * HourSecs + 1, 4.0)});
        compare(trend.points(), {{HourSecs, 2.0}, {2 * HourSecs, std::nullopt}, {3 * HourSecs, 3.0}, {24 * HourSecs + 1, 4.0}});

        // A day after the second one, the break after it has nothing left to break.
        trend.feed({reading(25 * HourSecs + 1, 5.0)});
        compare(trend.points(), {{3 * HourSecs, 3.0}, {24 * HourSecs + 1, 4.0}, {25 * HourSecs + 1, 5.0}});

        // A miss moves the day on too.
        trend.feed({miss(49 * HourSecs + 1)});
        compare(trend.points(), {{25 * HourSecs + 1, 5.0}, {49 * HourSecs + 1, std::nullopt}});
        trend.feed({miss(50 * HourSecs)});
        QVERIFY(trend.points().isEmpty());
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
        OneChannel trend;
        trend.feed(polls);
        compare(trend.points(), points);
    }

    // A day and an hour of readings every 100 ms: what is kept is a point a second for the
    // day and every reading of the last ten minutes, not the day's 864000 readings.
    void aDayOfReadingsIsAPointASecond()
    {
        OneChannel trend;
        constexpr qint64 Period = 100;
        for (qint64 at = 0; at <= Day + Hour; at += Period)
            trend.feed({readingAt(at, double(at % 7000))});
        const TrendLine &points = trend.points();
        const qint64 folded = (Day - Full) / Second;
        const qint64 whole = Full / Period + 1;
        QCOMPARE(points.size(), folded + whole);
        QCOMPARE(points.at(0).msecs, Start.addMSecs(Hour).toMSecsSinceEpoch());
        // Every folded second holds its ten readings.
        QCOMPARE(points.at(1).low, double((Hour + Second) % 7000));
        QCOMPARE(points.at(1).high, double((Hour + Second) % 7000 + 900));
        QCOMPARE(points.at(folded).msecs, Start.addMSecs(Hour + Day - Full).toMSecsSinceEpoch());
    }

    // A channel's numbers go to the series of the unit they were read in; the old unit's
    // line ends where the new one begins, and the change is marked there.
    void aNewUnitIsASeriesOfItsOwn_data()
    {
        QTest::addColumn<Polls>("polls");
        QTest::addColumn<UnitPoints>("series");
        QTest::addColumn<UnitChanges>("changes");
        const std::optional<double> none;

        QTest::newRow("a new range's unit")
            << Polls{reading(0, 5.0), reading(1, 12.0, "mA"), reading(2, 12.5, "mA")}
            << UnitPoints{{"V", {{0, 5.0}, {1, none}}}, {"mA", {{1, 12.0}, {2, 12.5}}}}
            << UnitChanges{changeAt(1 * Second, "V", "mA")};
        QTest::newRow("back in the first unit: no line across the other")
            << Polls{reading(0, 5.0), reading(1, 12.0, "mA"), reading(2, 5.5)}
            << UnitPoints{{"V", {{0, 5.0}, {1, none}, {2, 5.5}}}, {"mA", {{1, 12.0}, {2, none}}}}
            << UnitChanges{changeAt(1 * Second, "V", "mA"), changeAt(2 * Second, "mA", "V")};
        QTest::newRow("a gap before the new unit")
            << Polls{reading(0, 5.0), miss(1), reading(2, 12.0, "mA")}
            << UnitPoints{{"V", {{0, 5.0}, {1, none}}}, {"mA", {{2, 12.0}}}}
            << UnitChanges{changeAt(2 * Second, "V", "mA")};
        QTest::newRow("a range not known between two units")
            << Polls{reading(0, 5.0), reading(1, none, QString()), reading(2, 12.0, "mA")}
            << UnitPoints{{"V", {{0, 5.0}, {1, none}}}, {"mA", {{2, 12.0}}}}
            << UnitChanges{changeAt(2 * Second, "V", "mA")};
        QTest::newRow("folded: the change breaks the second")
            << Polls{readingAt(0, 5.0), readingAt(100, 12.0, "mA"), readingAt(200, 13.0, "mA"),
                     readingAt(Full + 1000, 14.0, "mA")}
            << UnitPoints{{"V", {wholeAt(0, 5.0), breakAt(100)}},
                          {"mA", {{100, 13.0, 12.0, 13.0}, wholeAt(Full + 1000, 14.0)}}}
            << UnitChanges{changeAt(100, "V", "mA")};
    }

    void aNewUnitIsASeriesOfItsOwn()
    {
        QFETCH(const Polls, polls);
        QFETCH(const UnitPoints, series);
        QFETCH(const UnitChanges, changes);
        OneChannel trend;
        trend.feed(polls);
        QCOMPARE(trend.history.seriesCount(), series.size());
        for (const auto &[unit, points] : series)
            compare(trend.points(unit), points);
        QCOMPARE(UnitChanges(trend.history.unitChanges().cbegin(), trend.history.unitChanges().cend()), changes);
        QCOMPARE(trend.history.key(*trend.channels.currentSeries(trend.channel)).unit, polls.last().unit);
    }

    // A series is its source's, its channel's and its unit's: the same channel of another
    // module is another series, the same key the same one.
    void aSeriesIsKeyedBySourceChannelAndUnit()
    {
        TrendHistory history;
        const qsizetype first = history.addSeries({"2412 @5", "Ch0", "V"}, false);
        QCOMPARE(history.addSeries({"2412 @6", "Ch0", "V"}, false), first + 1);
        QCOMPARE(history.addSeries({"2412 @5", "Ch1", "V"}, false), first + 2);
        QCOMPARE(history.addSeries({"2412 @5", "Ch0", "mA"}, false), first + 3);
        QCOMPARE(history.addSeries({"2412 @5", "Ch0", "V"}, false), first);
        QCOMPARE(history.findSeries({"2412 @6", "Ch0", "V"}), first + 1);
        QCOMPARE(history.findSeries({"2412 @6", "Ch0", "mA"}), std::nullopt);

        // Two modules' channels of one name keep their numbers apart.
        TrendChannels channels(history);
        const qsizetype five = channels.add("2412 @5", {"Ch0", false});
        const qsizetype six = channels.add("2412 @6", {"Ch0", false});
        channels.read(five, Start, channelReading(1.5, "V"));
        channels.read(six, Start, channelReading(2.5, "V"));
        channels.gap(six, Start.addSecs(1));
        channels.read(five, Start.addSecs(1), channelReading(1.75, "V"));
        compare(history.points(first), {{0, 1.5}, {1, 1.75}});
        compare(history.points(first + 1), {{0, 2.5}, {1, std::nullopt}});
        QCOMPARE(history.seriesCount(), 4);
    }

    // Eight channels of a module switched to another range at once are one change; the same
    // change of another module at the same time is its own.
    void aChangeOfManyChannelsIsOneChange()
    {
        TrendHistory history;
        TrendChannels channels(history);
        for (const char *source : {"2412 @5", "2412 @6"}) {
            for (int index = 0; index < 8; ++index)
                channels.add(QString::fromLatin1(source), {QStringLiteral("Ch%1").arg(index), false});
        }
        for (int second = 0; second < 3; ++second) {
            for (qsizetype channel = 0; channel < channels.count(); ++channel)
                channels.read(channel, Start.addSecs(second), channelReading(second, second == 0 ? "V" : "mA"));
        }
        QCOMPARE(history.seriesCount(), 32);
        QCOMPARE(UnitChanges(history.unitChanges().cbegin(), history.unitChanges().cend()),
                 (UnitChanges{changeAt(Second, "V", "mA", "2412 @5"), changeAt(Second, "V", "mA", "2412 @6")}));
    }

    // The series a range change left is folded and goes after a day as the fed ones do, and
    // so does the mark of the change: a day of switching back and forth stays bounded.
    void aSeriesLeftFoldsAndGoes()
    {
        OneChannel trend;
        for (qint64 at = 0; at < Full; at += 100)
            trend.feed({readingAt(at, double(at % 3000))});
        trend.feed({readingAt(Full, 12.0, "mA"), readingAt(2 * Full, 12.0, "mA")});
        // One point a second of the volts and the break where they ended.
        QCOMPARE(trend.points().size(), Full / Second + 1);
        QCOMPARE(trend.history.unitChanges().size(), 1U);
        trend.feed({readingAt(Day + Full + 1, 13.0, "mA")});
        QVERIFY(trend.points().isEmpty());
        QVERIFY(trend.history.unitChanges().empty());
    }
};

// The history needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTrendHistory)
#include "test_trendhistory.moc"
