// SPDX-License-Identifier: GPL-3.0-or-later
// The search driver at the quick pace: each address is given the query's line time, the
// silence and the first-byte allowance; a byte in that time gets the whole reply's; a byte
// later than that sends the sweep back to every address that may have sent it. The timer's
// waits are ended by the test, on the search's clock, which the test moves to each wait's
// end; only posted events are delivered, so no real timer runs out meanwhile.

#include "search/searchrun.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(SearchPace)

namespace {

struct Quick {
    SearchRun run;
    FakeCommPort &port;
    QTimer &timer;
    QSignalSpy found{&run, &SearchRun::moduleFound};
    QSignalSpy again{&run, &SearchRun::askingAgain};
    QSignalSpy finished{&run, &SearchRun::finished};
    std::chrono::microseconds now{0}; // the search's clock: bytes delivered come at this time

    Quick(quint8 last, const QList<int> &rates, SearchPace pace = SearchPace::quick())
        : run(std::make_unique<FakeCommPort>(), SearchSweep(1, last, rates))
        , port(static_cast<FakeCommPort &>(run.port()))
        , timer(*run.findChild<QTimer *>(QStringLiteral("Timer")))
    {
        run.setClock([this] { return now; });
        run.setPace(pace);
        port.setSettings(QStringLiteral("%1,n,8,1").arg(rates.first()));
        port.setPortOpen(true);
        run.start(SearchSweep::rateIndex(rates.first()));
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
        now = *run.waitEnd();
        if (timer.isSingleShot())
            timer.stop(); // as when it runs out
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
        // Nobody began answering within the longest allowance after the last query: the end.
        q.expire();
        QCOMPARE(q.finished.size(), 1);
        QVERIFY(!q.port.portOpen());
    }

    // Behind a network every wait counts from when an answer can reach the tool: the quick
    // pace's first-byte wait and the window's period both grow by what the network adds.
    void networkAllowanceLengthensTheWaits()
    {
        Quick quick(2, {9600});
        quick.port.allowance = 15ms;
        QCOMPARE(quick.expire(), 0);
        QCOMPARE(quick.expire(), 32 + 15);
        QCOMPARE(quick.lastAsked(), quint8(2));

        SearchRun ticked(std::make_unique<FakeCommPort>(), SearchSweep(1, 2, {9600}));
        auto &port = static_cast<FakeCommPort &>(ticked.port());
        port.allowance = 15ms;
        port.setUpLine(9600);
        port.setPortOpen(true);
        ticked.start(SearchSweep::rateIndex(9600));
        const auto *timer = ticked.findChild<QTimer *>(QStringLiteral("Timer"));
        QCOMPARE(timer->intervalAsDuration(), SearchSweep::period(9600) + 15ms);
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
        QCOMPARE(q.found.first().first().value<FoundModule>(), (FoundModule{2117, "QLIX- 2 1 1 7R", 1, 9600}));
        QCOMPARE(q.expire(), 4); // 3.5 characters between the reply and the next query
        QCOMPARE(q.lastAsked(), quint8(2));
        QCOMPARE(q.expire(), 32);
        QVERIFY(q.again.isEmpty());
    }

    // A module slower than the allowance answers into the next address's wait, whole or
    // garbled by that query. A whole reply names its module, which is asked again; garbled
    // bytes may be those of any address passed over whose module could still be answering,
    // and the search goes back to the first of them. Each address asked again is given the
    // latency its module would have had and a margin; the rest of the rate has the full 40 ms,
    // and the next rate starts quick again.
    void lateAnswerIsAskedAgain_data()
    {
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("from");
        QTest::newRow("whole reply") << true << 2;
        QTest::newRow("garbled") << false << 1;
    }

    void lateAnswerIsAskedAgain()
    {
        QFETCH(bool, whole);
        QFETCH(int, from);
        Quick q(3, {9600, 19200});
        const QByteArray reply = searchReply(2, "QLIX-2412R", 0x18);
        q.expire();
        q.expire(); // 1 silent
        QCOMPARE(q.lastAsked(), quint8(2));
        q.expire(); // nothing from 2 within 20 ms
        QCOMPARE(q.lastAsked(), quint8(3));
        // 52 ms after 1's query and the silence after it, 20.02 ms after 2's.
        if (whole) {
            q.port.deliver(reply);
            q.post();
        } else {
            q.port.deliver(reply.left(20));
            q.post();
            QCOMPARE(q.expire(), 32);
            QCOMPARE(q.expire(), 59);
        }
        QVERIFY(q.found.isEmpty()); // seen, not listed: its address is asked
        QCOMPARE(q.again.size(), 1);
        QCOMPARE(q.again.first().first().toInt(), from);
        QCOMPARE(q.expire(), 43); // what is left of the late reply and the silence after it
        QCOMPARE(q.lastAsked(), quint8(from));
        QCOMPARE(q.port.writes.size(), 4);
        if (from == 1)
            QCOMPARE(q.expire(), 75); // 8.3 + 3.6 + 53 + 10 ms: 1 was silent again
        QCOMPARE(q.lastAsked(), quint8(2));
        QCOMPARE(q.timer.interval(), 52); // 8.3 + 3.6 + 40 ms: its 21 + 10 ms, but no less than the rest
        q.port.deliver(reply);
        q.post();
        QCOMPARE(q.found.size(), 1);
        QCOMPARE(q.found.first().first().value<FoundModule>().address, quint8(2));
        q.expire(); // the silence
        QCOMPARE(q.lastAsked(), quint8(3));
        QCOMPARE(q.expire(), 52); // 8.3 + 3.6 + 40 ms
        QCOMPARE(q.port.settings(), QStringLiteral("9600,n,8,1"));
        // 3 silent: the pass ends once its module would have taken longer to start than the
        // 149 ms the window's search leaves it at 9600.
        QCOMPARE(q.expire(), 109);
        q.expire(); // the next pass, at 19200
        QCOMPARE(q.port.settings(), QStringLiteral("19200,n,8,1"));
        QCOMPARE(q.lastAsked(), quint8(1));
        QCOMPARE(q.expire(), 26); // 4.2 + 1.8 + 20 ms
        QCOMPARE(q.again.size(), 1);
    }

    // The last address of a pass keeps the line until a module there could no longer start
    // answering: a late one is asked again before the rate changes, with every address whose
    // module may have sent it.
    void lateAnswerAfterTheLastAddress()
    {
        Quick q(2, {9600, 1200});
        q.expire();
        q.expire();
        q.expire(); // 2 silent within 20 ms: the pass is over but for a late answer
        QCOMPARE(q.port.settings(), QStringLiteral("9600,n,8,1"));
        QCOMPARE(q.timer.interval(), 129); // up to 149 ms after 2's query and its silence
        q.port.deliver(hex("02 03 20"));
        q.post();
        QCOMPARE(q.again.size(), 1);
        QCOMPARE(q.again.first().first().toInt(), 1); // 52 ms after 1's query: its module's too
        q.expire();
        QCOMPARE(q.lastAsked(), quint8(1));
        QCOMPARE(q.port.writes.last().settings, QStringLiteral("9600,n,8,1"));
    }

    // A module answering again when its address is asked again is listed once.
    void moduleAskedAgainIsListedOnce()
    {
        Quick q(3, {9600});
        const QByteArray reply = searchReply(2, "QLIX-2117R", 0x18);
        q.expire();
        q.expire(); // 1 silent
        q.port.deliver(reply);
        q.post();
        QCOMPARE(q.found.size(), 1);
        q.expire(); // the silence
        QCOMPARE(q.lastAsked(), quint8(3));
        q.port.deliver(hex("00 00 00")); // 24 ms after 1's query: its module's late answer, garbled
        q.post();
        q.expire();
        q.expire(); // the reply's time is over
        QCOMPARE(q.again.size(), 1);
        QCOMPARE(q.again.first().first().toInt(), 1);
        q.expire(); // the silence after it
        q.expire(); // 1 silent again
        QCOMPARE(q.lastAsked(), quint8(2));
        q.port.deliver(reply);
        q.post();
        QCOMPARE(q.found.size(), 1);
        q.expire();
        QCOMPARE(q.lastAsked(), quint8(3));
    }

    // A stalled line, in the port or behind it in the driver: no query goes out behind one
    // that has not left, at either pace, so that none is merged with it on the line.
    void nothingQueuedBehindAQueryNotLeft_data()
    {
        QTest::addColumn<SearchPace>("pace");
        QTest::addColumn<bool>("inDriver");
        QTest::newRow("window's pace, port") << SearchPace{} << false;
        QTest::newRow("window's pace, driver") << SearchPace{} << true;
        QTest::newRow("quick, port") << SearchPace::quick() << false;
        QTest::newRow("quick, driver") << SearchPace::quick() << true;
    }

    void nothingQueuedBehindAQueryNotLeft()
    {
        QFETCH(SearchPace, pace);
        QFETCH(bool, inDriver);
        Quick q(254, {9600}, pace);
        (inDriver ? q.port.holdInDriver : q.port.stallWrites) = true;
        const auto step = [&] {
            if (q.timer.isActive())
                q.expire();
            else
                q.post();
        };
        for (int i = 0; i < 10; ++i)
            step();
        QCOMPARE(q.port.writes.size(), 1);
        q.port.finishWriting();
        for (int i = 0; i < 10 && q.port.writes.size() < 2; ++i)
            step();
        QCOMPARE(q.port.writes.size(), 2);
        QCOMPARE(q.port.writes.last().bytes, hex("02 03 00 00 00 10 44 35"));
    }

    // A pause or a failed port cuts a wait short: its address, or the first passed over before
    // it whose module may still have been about to answer, is asked again on continuing.
    void cutShortWaitsAreAskedAgain_data()
    {
        QTest::addColumn<bool>("failure");
        QTest::addColumn<int>("silent"); // addresses passed over before the wait cut short
        QTest::addColumn<int>("resumed");
        QTest::newRow("pause in the first wait") << false << 0 << 1;
        QTest::newRow("pause in the wait of 3") << false << 2 << 1;
        QTest::newRow("failure in the first wait") << true << 0 << 1;
        QTest::newRow("failure in the wait of 3") << true << 2 << 1;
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
