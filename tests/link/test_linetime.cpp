// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/linetime.h"

#include <QTest>

// How long a close or the write watchdog waits for queued bytes: their line time at 10 bits
// a byte, rounded up to the millisecond, and the fixed margin.
class TestLineTime : public QObject
{
    Q_OBJECT

private slots:
    void drainBound_data()
    {
        QTest::addColumn<qint64>("queued");
        QTest::addColumn<int>("baud");
        QTest::addColumn<qint64>("expectedMs");
        QTest::newRow("nothing queued: the margin alone") << qint64(0) << 9600 << qint64(250);
        QTest::newRow("one frame at 9600: 8.33 ms rounds up") << qint64(8) << 9600 << qint64(259);
        QTest::newRow("one frame at 1200: 66.7 ms") << qint64(8) << 1200 << qint64(317);
        QTest::newRow("exact milliseconds stay") << qint64(96) << 9600 << qint64(350);
        QTest::newRow("a full pty at 115200") << qint64(16384) << 115200 << qint64(1673);
        QTest::newRow("a negative count is none") << qint64(-5) << 9600 << qint64(250);
    }

    void drainBound()
    {
        QFETCH(qint64, queued);
        QFETCH(int, baud);
        QFETCH(qint64, expectedMs);
        QCOMPARE(LineTime::drainBound(queued, baud).count(), expectedMs);
    }
};

QTEST_GUILESS_MAIN(TestLineTime)
#include "test_linetime.moc"
