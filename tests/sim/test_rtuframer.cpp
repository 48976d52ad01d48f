// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/rtuframer.h"

#include <QTest>

using namespace std::chrono_literals;

// How the simulator server cuts a master's byte stream into frames: by the silence between them.
class TestRtuFramer : public QObject
{
    Q_OBJECT

private slots:
    void frames_data()
    {
        QTest::addColumn<QStringList>("heard"); // "MICROSECONDS: BYTES", times from the start
        QTest::addColumn<QStringList>("frames");
        // At 9600 baud the gap is 3645 µs.
        const QString read = QStringLiteral("01 03 00 00 00 10 44 06");
        const QString other = QStringLiteral("02 03 00 00 00 10 44 35");
        QTest::newRow("whole") << QStringList{"0: " + read} << QStringList{read};
        // The silence is counted from the previous feed at 0. At 3645 it equals the gap, which
        // still joins the parts; the next row is one microsecond later and splits them.
        QTest::newRow("in two parts within the gap")
            << QStringList{"0: 01 03 00 00", "3645: 00 10 44 06"} << QStringList{read};
        QTest::newRow("two parts just past the gap")
            << QStringList{"0: 01 03 00 00", "3646: 00 10 44 06"} << QStringList{"01 03 00 00", "00 10 44 06"};
        // Both requests arrive in one feed, so there is no silence between them and nothing
        // separates them.
        QTest::newRow("two requests back to back are one frame")
            << QStringList{"0: " + read + " " + other} << QStringList{read + " " + other};
        QTest::newRow("two requests apart") << QStringList{"0: " + read, "20000: " + other}
                                            << QStringList{read, other};
        // Whatever the bytes say, the silence alone frames them.
        QTest::newRow("unknown function") << QStringList{"0: 01 2B 0E 01 00 70 77"}
                                          << QStringList{"01 2B 0E 01 00 70 77"};
        QTest::newRow("bad CRC") << QStringList{"0: 01 03 00 00 00 10 44 07"}
                                 << QStringList{"01 03 00 00 00 10 44 07"};
        QTest::newRow("one byte") << QStringList{"0: 55"} << QStringList{"55"};
    }

    void frames()
    {
        QFETCH(QStringList, heard);
        QFETCH(QStringList, frames);
        RtuFramer framer(RtuFramer::gapAt(9600));
        QStringList found;
        // feed() hands back the earlier frame when new bytes show that its gap has passed, and
        // expire() hands back the last one; an empty optional means no frame has ended, so it adds
        // nothing to the list.
        const auto note = [&found](const std::optional<QByteArray> &frame) {
            if (frame)
                found << QString::fromLatin1(frame->toHex(' ').toUpper());
        };
        SimClock::Time at{0};
        for (const QString &part : std::as_const(heard)) {
            // For "3646: 00 10 44 06" the text before the colon is the time in microseconds and
            // the text after it the bytes; fromHex skips the blanks.
            at = SimClock::Time(part.section(QLatin1Char(':'), 0, 0).toLongLong());
            note(framer.feed(QByteArray::fromHex(part.section(QLatin1Char(':'), 1).toLatin1()), at));
        }
        // No bytes follow the last part to end its frame, so a second of silence does.
        note(framer.expire(at + 1s));
        QCOMPARE(found, frames);
    }

    // A frame is over at the first moment the silence exceeds the gap, not before.
    void frameEndsWhenTheGapIsPast()
    {
        RtuFramer framer(RtuFramer::gapAt(9600));
        QCOMPARE(framer.endsAt(), std::nullopt);
        QVERIFY(!framer.feed(QByteArray::fromHex("01 03 00 00"), 1000us));
        QVERIFY(!framer.feed(QByteArray::fromHex("00 10 44 06"), 2000us));
        // Each feed moves the end: 1000 + 3645 + 1 would have been 4646, and the bytes at 2000
        // make it 5646.
        QCOMPARE(framer.endsAt(), std::optional<SimClock::Time>(5646us));
        QVERIFY(!framer.expire(5645us));
        QCOMPARE(framer.expire(5646us), std::optional<QByteArray>(QByteArray::fromHex("01 03 00 00 00 10 44 06")));
        QCOMPARE(framer.endsAt(), std::nullopt);
        // A frame is handed out once; after that the framer holds nothing until the next feed.
        QVERIFY(!framer.expire(1s));
    }

    // A master that never pauses must not make the server hold its bytes without end.
    void overlongRunIsDroppedWhole()
    {
        RtuFramer framer(RtuFramer::gapAt(9600));
        // The bytes come 1000 µs apart, well inside the gap of 3645, so all 300 belong to one run,
        // longer than the 256 bytes a Modbus RTU frame may have.
        for (int i = 0; i < 300; ++i)
            QVERIFY(!framer.feed(QByteArray(1, char(i)), SimClock::Time(i * 1000)));
        // The whole run goes, with no shortened frame left over from its start or its tail.
        QVERIFY(!framer.expire(1s));
        // The silence ends the dropping as well: a run that begins after it is framed as usual,
        // with no byte of the old one in front.
        QVERIFY(!framer.feed(QByteArray::fromHex("01 03"), 2s));
        QCOMPARE(framer.expire(3s), std::optional<QByteArray>(QByteArray::fromHex("01 03")));
    }

    // A character counts as 10 bits, so the gap is 35 bit times with the fraction cut off: 35 /
    // 9600 s is 3645.8 µs and gives 3645. At 28800 the same sum would give 1215, but the fixed
    // 1750 applies. A rate of 0 must get the fixed gap too, without a division by it.
    void gapIsThreeAndAHalfCharacters_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("gapUs");
        QTest::newRow("1200") << 1200 << 29166;
        QTest::newRow("9600") << 9600 << 3645;
        QTest::newRow("19200") << 19200 << 1822;
        QTest::newRow("28800: fixed above 19200") << 28800 << 1750;
        QTest::newRow("115200") << 115200 << 1750;
        QTest::newRow("a speed no module runs at") << 0 << 1750;
    }

    void gapIsThreeAndAHalfCharacters()
    {
        QFETCH(int, baud);
        QFETCH(int, gapUs);
        QCOMPARE(RtuFramer::gapAt(baud), SimClock::Time(gapUs));
    }
};

QTEST_GUILESS_MAIN(TestRtuFramer)
#include "test_rtuframer.moc"
