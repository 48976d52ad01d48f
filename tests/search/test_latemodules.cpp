// SPDX-License-Identifier: GPL-3.0-or-later
// A slow module with a prompt one at the next address, on the virtual bus in real time: the
// search, quick or at the window's pace, finds both, however late the slow one starts
// answering within what the window's search allows, and measures how late each started.
// The bus's clock stands still but for the test, which moves it on to the next bytes of a
// reply or to the end of the search's wait, whichever comes first, so no wall time counts.

#include "search/searchrun.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace std::chrono;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(SearchPace)

namespace {

struct Line {
    VirtualBus bus{LineTiming::RealTime};
    SearchRun run;
    VirtualBusPort &port;
    QTimer &timer;
    QList<FoundModule> found;

    Line(quint8 first, quint8 last, SearchPace pace)
        : run(std::make_unique<VirtualBusPort>(bus), SearchSweep(first, last, {9600}))
        , port(static_cast<VirtualBusPort &>(run.port()))
        , timer(*run.findChild<QTimer *>(QStringLiteral("Timer")))
    {
        bus.freezeClock();
        run.setClock([this] { return bus.clock().now(); });
        run.setPace(pace);
        QObject::connect(&run, &SearchRun::moduleFound, [this](const FoundModule &module) { found << module; });
        port.setSettings(QStringLiteral("9600,n,8,1"));
        port.setPortOpen(true);
    }

    // The whole search, on the bus's time.
    void search()
    {
        run.start(SearchSweep::rateIndex(9600));
        for (int step = 0; step < 100'000 && run.state() == SearchRun::State::Searching; ++step) {
            for (int round = 0; round < 4; ++round)
                QCoreApplication::sendPostedEvents();
            const std::optional<microseconds> waitEnd = run.waitEnd();
            const std::optional<microseconds> bytesIn = port.deliveries().nextIn();
            if (bytesIn && (!waitEnd || bus.clock().now() + *bytesIn < *waitEnd)) {
                bus.advanceClock(*bytesIn);
                continue;
            }
            if (!waitEnd) {
                QCoreApplication::sendPostedEvents();
                if (!run.waitEnd() && run.state() == SearchRun::State::Searching) {
                    qWarning("the search waits for nothing");
                    return;
                }
                continue;
            }
            bus.advanceClock(*waitEnd - bus.clock().now());
            if (timer.isSingleShot())
                timer.stop(); // as when it runs out
            run.tick();
        }
    }
};

} // namespace

class TestLateModules : public QObject
{
    Q_OBJECT

private slots:
    void slowModuleBesideAPromptOne_data()
    {
        QTest::addColumn<SearchPace>("pace");
        QTest::addColumn<int>("latency");  // of the module at 6, after its query's last byte
        QTest::addColumn<int>("measured"); // less the 3.5 characters of silence (3.6 ms), rounded up
        const std::pair<int, int> latencies[] = {{0, 0},   {10, 7},  {19, 16}, {21, 18}, {30, 27},
                                                 {38, 35}, {40, 37}, {45, 42}, {60, 57}, {80, 77}};
        for (const auto &[latency, measured] : latencies) {
            QTest::addRow("quick, %d ms", latency) << SearchPace::quick() << latency << measured;
            QTest::addRow("window's pace, %d ms", latency) << SearchPace{} << latency << measured;
        }
    }

    void slowModuleBesideAPromptOne()
    {
        QFETCH(SearchPace, pace);
        QFETCH(int, latency);
        QFETCH(int, measured);
        Line line(5, 8, pace);
        line.bus.addModule(2412, 6, 9600)->setLatency(milliseconds(latency));
        line.bus.addModule(2424, 7, 9600); // its 3 ms turnaround: within the silence
        line.search();
        QCOMPARE(line.run.state(), SearchRun::State::Idle);
        const QList<FoundModule> expected{
            {2412, "QLIX- 2 4 1 2R", 6, 9600, milliseconds(measured)},
            {2424, "QLIX- 2 4 2 4R", 7, 9600, 0ms},
        };
        QCOMPARE(line.found, expected);
    }
};

QTEST_GUILESS_MAIN(TestLateModules)
#include "test_latemodules.moc"
