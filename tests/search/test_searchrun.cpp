// SPDX-License-Identifier: GPL-3.0-or-later
// The search driver at the quick pace: each address is given the query's line time, the
// silence and the first-byte allowance; a byte in that time gets the whole reply's; a byte
// later than that sends the sweep back with the full allowance. The timer's waits are ended
// by the test, and only posted events are delivered, so no real timer runs out meanwhile.

#include "search/searchrun.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

struct Quick {
    SearchRun run;
    FakeCommPort &port;
    QTimer &timer;
    QSignalSpy found{&run, &SearchRun::moduleFound};
    QSignalSpy again{&run, &SearchRun::askingAgain};
    QSignalSpy finished{&run, &SearchRun::finished};

    Quick(quint8 last, const QList<int> &rates, SearchPace pace = SearchPace::quick())
        : run(std::make_unique<FakeCommPort>(), SearchSweep(1, last, rates))
        , port(static_cast<FakeCommPort &>(run.port()))
        , timer(*run.findChild<QTimer *>(QStringLiteral("Timer")))
    {
        run.setPace(pace);
        port.setSettings(QStringLiteral("%1,n,8,1").arg(rates.first()));
        port.setPortOpen(true);
        run.start(SearchSweep::rateCode(rates.first()));
    }

    // What the port and the run posted: a query leaving the port, a receive event.
    static void post() { QCoreApplication::sendPostedEvents(); }
    // The current wait is over; its length in ms, as the timer had it.
    int expire()
    {
        if (!timer.isActive()) {
            qWarning("no wait under way");
            return -1;
        }
        const int wait = timer.interval();
        timer.stop();
        run.tick();
        post();
        return wait;
    }
    [[nodiscard]] quint8 lastAsked() const { return quint8(port.writes.last().bytes.at(0)); }
};

} // namespace

class TestSearchRun : public QObject
{
    Q_OBJECT

private slots:
    // The query's line time + 3.5 characters + 20 ms, in whole milliseconds: the next address
    // is asked as soon as it has passed without a byte.
    void silentAddressesGetTheFirstByteWait_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("1200") << 1200 << 116;  // 66.7 + 29.2 + 20 ms
        QTest::newRow("9600") << 9600 << 32;   // 8.3 + 3.6 + 20 ms
        QTest::newRow("115200") << 115200 << 21; // 0.7 + 0.3 + 20 ms
    }

    void silentAddressesGetTheFirstByteWait()
    {
        QFETCH(int, baud);
        QFETCH(int, waitMs);
        Quick q(3, {baud});
        QCOMPARE(q.expire(), 0); // the first query goes out at once
        for (quint8 address = 1; address <= 3; ++address) {
            QCOMPARE(q.lastAsked(), address);
            QCOMPARE(q.expire(), waitMs);
        }
        QCOMPARE(q.port.writes.size(), 3);
        // Nobody began answering within the full allowance after the last query: the end.
        q.expire();
        QCOMPARE(q.finished.size(), 1);
        QVERIFY(!q.port.portOpen());
    }

    // A module that starts answering within the allowance gets its whole reply's time and
    // the silence after it; the next address still has the first-byte wait.
    void answerWithinTheAllowanceIsListed()
    {
        Quick q(3, {9600});
        q.expire();
        const QByteArray reply = searchReply(1, "QLIX-2117R", 0x18);
        q.port.deliver(reply.left(3));
        QCOMPARE(q.expire(), 32);
        QCOMPARE(q.timer.interval(), 59); // 38.5 ms of reply + 40 ms allowance - the 20 ms waited
        q.port.deliver(reply.mid(3));
        q.post(); // the receive event
        QCOMPARE(q.found.size(), 1);
        QCOMPARE(q.found.first().first().value<FoundModule>(), (FoundModule{"QLIX- 2 1 1 7R", 1, "9600"}));
        QCOMPARE(q.expire(), 4); // 3.5 characters between the reply and the next query
        QCOMPARE(q.lastAsked(), quint8(2));
        QCOMPARE(q.expire(), 32);
        QVERIFY(q.again.isEmpty());
    }

    // A module slower than the allowance answers into the next address's wait, whole or
    // garbled by that query: its address is asked again, and the rest of the rate, with the
    // full 40 ms; the next rate starts quick again.
    void lateAnswerIsAskedAgain_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole reply") << true;
        QTest::newRow("garbled") << false;
    }

    void lateAnswerIsAskedAgain()
    {
        QFETCH(bool, whole);
        Quick q(3, {9600, 19200});
        const QByteArray reply = searchReply(2, "QLIX-2412R", 0x18);
        q.expire();
        q.expire(); // 1 silent
        QCOMPARE(q.lastAsked(), quint8(2));
        q.expire(); // nothing from 2 within 20 ms
        QCOMPARE(q.lastAsked(), quint8(3));
        if (whole) {
            q.port.deliver(reply);
            q.post();
        } else {
            q.port.deliver(reply.left(20));
            QCOMPARE(q.expire(), 32);
            QCOMPARE(q.expire(), 59);
        }
        QVERIFY(q.found.isEmpty()); // seen, not listed: its address is asked
        QCOMPARE(q.again.size(), 1);
        QCOMPARE(q.again.first().first().toInt(), 2);
        QCOMPARE(q.expire(), 43); // what is left of the late reply and the silence after it
        QCOMPARE(q.lastAsked(), quint8(2));
        QCOMPARE(q.port.writes.size(), 4);
        q.port.deliver(reply);
        q.post();
        QCOMPARE(q.found.size(), 1);
        QCOMPARE(q.found.first().first().value<FoundModule>().address, quint8(2));
        q.expire(); // the silence
        QCOMPARE(q.lastAsked(), quint8(3));
        QCOMPARE(q.expire(), 52); // 8.3 + 3.6 + 40 ms
        q.expire(); // the next pass, at 19200
        QCOMPARE(q.port.settings(), QStringLiteral("19200,n,8,1"));
        QCOMPARE(q.lastAsked(), quint8(1));
        QCOMPARE(q.expire(), 26); // 4.2 + 1.8 + 20 ms
        QCOMPARE(q.again.size(), 1);
    }

    // The last address of a pass keeps the line until a module there could no longer start
    // answering: a late one is asked again before the rate changes.
    void lateAnswerAfterTheLastAddress()
    {
        Quick q(2, {9600, 1200});
        q.expire();
        q.expire();
        q.expire(); // 2 silent within 20 ms: the pass is over but for a late answer
        QCOMPARE(q.port.settings(), QStringLiteral("9600,n,8,1"));
        QVERIFY(q.timer.isActive());
        q.port.deliver(hex("02 03 20"));
        QCOMPARE(q.expire(), 22); // 9.4 + 3.6 + 40 - 31.98 ms
        QCOMPARE(q.again.size(), 1);
        QCOMPARE(q.again.first().first().toInt(), 2);
        q.expire();
        QCOMPARE(q.lastAsked(), quint8(2));
        QCOMPARE(q.port.writes.last().settings, QStringLiteral("9600,n,8,1"));
    }

    // A pause or a failed port cuts a wait short: its address, or the one passed over before
    // it whose module may still have been about to answer, is asked again on continuing.
    void cutShortWaitsAreAskedAgain_data()
    {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<int>("silent"); // addresses passed over before the wait cut short
        QTest::addColumn<int>("resumed");
        QTest::newRow("pause in the first wait") << false << 0 << 1;
        QTest::newRow("pause in the wait of 3") << false << 2 << 2;
        QTest::newRow("failure in the first wait") << true << 0 << 1;
        QTest::newRow("failure in the wait of 3") << true << 2 << 2;
    }

    void cutShortWaitsAreAskedAgain()
    {
        QFETCH(bool, failure);
        QFETCH(int, silent);
        QFETCH(int, resumed);
        Quick q(5, {9600});
        QSignalSpy failed(&q.run, &SearchRun::failed);
        for (int i = 0; i <= silent; ++i)
            q.expire();
        QCOMPARE(q.lastAsked(), quint8(silent + 1));
        if (failure)
            q.port.unplug(QStringLiteral("the adapter was removed"));
        else
            q.run.pause();
        QCOMPARE(failed.size(), failure ? 1 : 0);
        QCOMPARE(q.run.state(), SearchRun::State::Paused);
        QVERIFY(!q.timer.isActive());
        q.run.resume();
        QCOMPARE(q.expire(), 0);
        QCOMPARE(q.lastAsked(), quint8(resumed));
        QCOMPARE(q.expire(), 32);
    }
};

QTEST_GUILESS_MAIN(TestSearchRun)
#include "test_searchrun.moc"
