// SPDX-License-Identifier: GPL-3.0-or-later
// What a network line adds to every answer's time: measured as a high percentile of how
// late recent replies came, from a round trip before any; and where the line's timing adds it.

#include "line/pollrun.h"
#include "link/frames.h"
#include "link/linetime.h"
#include "link/netdelay.h"
#include "tests/support/fakecommport.h"

#include <QTest>

using namespace std::chrono;
using namespace std::chrono_literals;

class TestNetworkAllowance : public QObject
{
    Q_OBJECT

private slots:
    void startsFromARoundTrip()
    {
        NetDelay delay;
        QCOMPARE(delay.allowance(), NetDelay::Margin);
        delay.sawRoundTrip(1500us);
        delay.sawRoundTrip(700us); // the longest one seen counts
        QCOMPARE(delay.allowance(), 2ms + NetDelay::Margin);
        delay.sawRoundTrip(5s);
        QCOMPARE(delay.allowance(), LineTime::LongestNetworkAllowance);
    }

    void followsTheRecentReplies()
    {
        NetDelay delay;
        delay.sawRoundTrip(50ms);
        // The first reply replaces the start; a module's own start is not the network's.
        delay.replyLate(NetDelay::ModuleStart + 1200us);
        QCOMPARE(delay.allowance(), 2ms + NetDelay::Margin);
        // One slow reply in sixteen is left out of the percentile, one in three is not.
        for (int n = 0; n < NetDelay::Recent; ++n)
            delay.replyLate(NetDelay::ModuleStart + (n % 16 == 0 ? 30ms : 4ms));
        QCOMPARE(delay.allowance(), 4ms + NetDelay::Margin);
        for (int n = 0; n < NetDelay::Recent; ++n)
            delay.replyLate(NetDelay::ModuleStart + (n % 3 == 0 ? 30ms : 4ms));
        QCOMPARE(delay.allowance(), 30ms + NetDelay::Margin);
        // A reply within a module's start, or earlier than its line time's end (a server's
        // clock is not the tool's), is on time.
        for (int n = 0; n < NetDelay::Recent; ++n)
            delay.replyLate(n % 2 == 0 ? -3ms : NetDelay::ModuleStart - 1ms);
        QCOMPARE(delay.allowance(), NetDelay::Margin);
        for (int n = 0; n < NetDelay::Recent; ++n)
            delay.replyLate(3s);
        QCOMPARE(delay.allowance(), LineTime::LongestNetworkAllowance);
    }

    // A panel's answer time grows by the port's allowance, on top of the module's latency.
    void answerTimeAddsIt()
    {
        FakeCommPort port;
        port.setUpLine(9600);
        PollRun run(port);
        run.setLatency(10ms);
        const RequestFrame request(Frames::readHoldingRegisters(1, 0, 4));
        const microseconds serial = run.answerTime(request, 9600);
        QCOMPARE(serial, LineTime::roundTrip(8, 13, 9600, LineTime::ResponseAllowance + 10ms));
        port.allowance = 25ms;
        QCOMPARE(run.answerTime(request, 9600), serial + 25ms);
    }
};

QTEST_GUILESS_MAIN(TestNetworkAllowance)
#include "test_networkallowance.moc"
