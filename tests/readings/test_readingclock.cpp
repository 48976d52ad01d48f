// SPDX-License-Identifier: GPL-3.0-or-later
// The clock readings are kept with counts on from the local time it read: it goes on with
// the system's clock, with the system's offset from UTC, as the local time reads.

#include "readings/readingclock.h"

#include <QTest>

namespace {

// Its own counting and the system's clock differ by their roundings, a millisecond each.
constexpr qint64 RoundingMs = 2;

} // namespace

class TestReadingClock : public QObject
{
    Q_OBJECT

private slots:
    void goesOnWithTheSystemsClock()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime first = ReadingClock::now();
        // Past its own reading of the local time: counted from there, not read again.
        QTRY_VERIFY(QDateTime::currentDateTime() > first.addMSecs(20));
        const QDateTime later = ReadingClock::now();
        const QDateTime after = QDateTime::currentDateTime();

        QVERIFY(before.msecsTo(first) >= -RoundingMs);
        QVERIFY(first.msecsTo(later) >= 20 - RoundingMs);
        QVERIFY(later.msecsTo(after) >= -RoundingMs);
        QCOMPARE(later.offsetFromUtc(), after.offsetFromUtc());
        QCOMPARE(later.toString(QStringLiteral("yyyy-MM-dd HH")), later.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH")));
    }
};

QTEST_GUILESS_MAIN(TestReadingClock)
#include "test_readingclock.moc"
