// SPDX-License-Identifier: GPL-3.0-or-later
// The cycle over a line: every module asked with its panel's request and decoded as its own
// model under its own settings, the settings a panel reads first read first, one frame on
// the line at a time with the silence after each answer kept, the modules of one rate
// together, a module that never answers given its answer's time and no more, output modules
// left alone, and the port handed back and taken again.

#include "tests/line/linebus.h"
#include "tests/support/bytes.h"

#include "line/linecycle.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "readings/modelreadings.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

LineModule lineModule(const QString &model, quint8 address, int baud = 9600, QStringList settings = {})
{
    LineModule module;
    module.model = model;
    module.address = address;
    module.baud = baud;
    module.settings = std::move(settings);
    return module;
}

// What a module was asked and what came of it, in the order the cycle said.
struct Heard {
    int index;
    PollRun::Answer answer;
};

class Cycle
{
public:
    Cycle(LineBus &bus, const QList<LineModule> &modules)
        : cycle(bus.port, modules)
    {
        QObject::connect(&cycle, &LineCycle::answered, &cycle,
                         [this](int index, const PollRun::Answer &answer) { heard << Heard{index, answer}; });
        QObject::connect(&cycle, &LineCycle::cycleDone, &cycle, [this](int done) { cycles = done; });
    }

    [[nodiscard]] bool runCycles(int count)
    {
        cycle.start();
        return QTest::qWaitFor([&] { return cycles >= count; }, 20000);
    }

    [[nodiscard]] QList<Heard> of(int index) const
    {
        QList<Heard> answers;
        for (const Heard &h : heard) {
            if (h.index == index)
                answers << h;
        }
        return answers;
    }

    LineCycle cycle;
    QList<Heard> heard;
    int cycles = 0;
};

QList<QByteArray> written(const FakeCommPort &port)
{
    QList<QByteArray> frames;
    for (const FakeCommPort::Write &write : port.writes)
        frames << write.bytes;
    return frames;
}

struct Pinned {
    QString model;
    std::function<void(SimModule &)> pin;
    QStringList settings; // the view's (the 2412's range)
    int channel;
    QString shown;
};

// One module of each polled model with an input pinned, and what its panel shows of it.
const QList<Pinned> &pinned()
{
    static const QList<Pinned> table{
        {"2117", [](SimModule &m) { m.setDiscreteInput(3, true); }, {}, 3, "1"},
        {"2371", [](SimModule &m) { m.setDiscreteInput(7, true); }, {}, 7, "1"},
        {"2412", [](SimModule &m) { m.setInputRegister(0, 65535); }, {"4～20mA"}, 0, "20.0000mA"},
        {"2418",
         [](SimModule &m) {
             m.setHoldingRegister(16 + 5, 0x23); // ±10V
             m.setInputRegister(5, 32768);
         },
         {}, 5, "00.0000V"},
        {"2424", [](SimModule &m) { m.setInputRegister(8, 251); }, {}, 8, "025.1℃"},
        {"2427", [](SimModule &m) { m.setInputRegister(4, 32763); }, {}, 4, "-000.1 ℃"},
        {"2961", [](SimModule &m) { m.setInputRegister(6, 1500); }, {}, 6, "1.5000 KHz"},
        {"2974", [](SimModule &m) { m.setHoldingRegister(10, 42); }, {}, 2, "00042"},
    };
    return table;
}

} // namespace

class TestLineCycle : public QObject
{
    Q_OBJECT

private slots:
    // Eight models on one line, an output module among them: each asked what its panel asks,
    // each reply read as its own model's, the output module never asked.
    void everyModuleAskedAndReadAsItsPanel()
    {
        LineBus bus;
        QList<LineModule> modules;
        for (const Pinned &p : pinned()) {
            modules << lineModule(p.model, quint8(modules.size() + 1), 9600, p.settings);
            p.pin(bus.add(modules.last()));
        }
        modules.insert(3, lineModule("2238", 20));
        bus.add(modules.at(3));
        Cycle run(bus, modules);
        QVERIFY(run.runCycles(2));

        QList<QByteArray> expected;
        for (bool first : {true, false}) {
            for (const LineModule &module : std::as_const(modules)) {
                if (const ModelReadings *readings = module.readings())
                    expected << frameOf(first && readings->openingRead ? readings->openingRead(module.address)
                                                                       : readings->poll(module.address));
            }
        }
        QCOMPARE(written(bus.port).mid(0, expected.size()), expected);
        QVERIFY(run.of(3).isEmpty());

        for (int index = 0; index < modules.size(); ++index) {
            if (index == 3)
                continue;
            const Pinned &p = pinned().at(index < 3 ? index : index - 1);
            const QList<Heard> answers = run.of(index);
            QVERIFY(!answers.isEmpty());
            const Heard &last = answers.last();
            QCOMPARE(last.answer.purpose, PollRun::Purpose::Poll);
            QVERIFY2(last.answer.readings, qPrintable(p.model));
            QCOMPARE(last.answer.readings->size(), modules.at(index).readings()->channels.size());
            QCOMPARE(last.answer.readings->at(p.channel).shown, p.shown);
        }
    }

    // The 2418's ranges and the 2424's types are asked before the first poll and decode what
    // follows; a module that does not give them is asked again in its next turn, not polled.
    void settingsReadBeforeTheirPolls()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2418", 1), lineModule("2424", 2), lineModule("2418", 3)};
        SimModule &ranged = bus.add(modules.at(0));
        ranged.setHoldingRegister(16 + 5, 0x23);
        ranged.setInputRegister(5, 32768);
        bus.add(modules.at(1)).setHoldingRegister(16 + 3, 0x31);
        Cycle run(bus, modules);
        QSignalSpy read(&run.cycle, &LineCycle::settingsRead);
        QVERIFY(run.runCycles(3));

        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).at(0).toInt(), 0);
        QCOMPARE(read.at(0).at(1).toStringList().value(5), QStringLiteral("±10V"));
        QCOMPARE(read.at(1).at(0).toInt(), 1);
        QCOMPARE(read.at(1).at(1).toStringList().value(3), QStringLiteral("K型热偶"));
        QCOMPARE(run.cycle.settings(0).value(5), QStringLiteral("±10V"));

        const QList<Heard> first = run.of(0);
        QCOMPARE(first.at(0).answer.purpose, PollRun::Purpose::SettingsRead);
        QCOMPARE(first.at(1).answer.purpose, PollRun::Purpose::Poll);
        QCOMPARE(first.at(1).answer.readings->at(5).shown, QStringLiteral("00.0000V"));
        // Nobody at address 3: its ranges are asked for in every cycle, and it is never polled.
        for (const Heard &h : run.of(2))
            QCOMPARE(h.answer.purpose, PollRun::Purpose::SettingsRead);
        QCOMPARE(run.of(2).size(), 3);
    }

    // One frame at a time: the next goes out only after the reply to the one before and the
    // silence behind it, or after the whole answer's time of a module that stays silent.
    void oneFrameAtATimeWithItsSilence()
    {
        LineBus bus;
        QList<LineModule> modules{lineModule("2412", 1, 9600, {"0～5V"}), lineModule("2961", 2), lineModule("2117", 3),
                                  lineModule("2427", 4)};
        bus.add(modules.at(0));
        bus.add(modules.at(1));
        bus.add(modules.at(3)); // 3 stays silent
        Cycle run(bus, modules);
        QVERIFY(run.runCycles(3));

        const QList<FakeCommPort::Write> &writes = bus.port.writes;
        int reply = 0;
        for (int n = 0; n + 1 < writes.size(); ++n) {
            const quint8 address = quint8(writes.at(n).bytes.at(0));
            const bool answered = address != 3;
            if (answered) {
                QVERIFY2(reply < bus.replies.size(), "a reply to every frame of a module that answers");
                QCOMPARE(quint8(bus.replies.at(reply).bytes.at(0)), address);
                // Its reply came before the next frame went out, with the silence between them.
                QVERIFY(bus.replies.at(reply).at + LineTime::silence(9600) <= writes.at(n + 1).at);
                ++reply;
            } else {
                const RequestFrame request(ModelReadings::of("2117")->poll(3));
                const microseconds answerTime = LineTime::roundTrip(request.lineLength(), request.replyLength(), 9600);
                QVERIFY(writes.at(n).at + answerTime <= writes.at(n + 1).at);
            }
        }
    }

    // A module that never answers is asked once per cycle, marked by its verdict, and the
    // others answer in every cycle all the same.
    void deadModuleAskedOncePerCycle()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2961", 1), lineModule("2961", 2), lineModule("2961", 3)};
        bus.add(modules.at(0));
        bus.add(modules.at(2));
        Cycle run(bus, modules);
        QVERIFY(run.runCycles(4));
        QCOMPARE(run.of(1).size(), 4);
        for (const Heard &h : run.of(1))
            QCOMPARE(h.answer.verdict.kind, ReplyVerdict::Kind::NoReply);
        for (int index : {0, 2}) {
            QCOMPARE(run.of(index).size(), 4);
            for (const Heard &h : run.of(index))
                QVERIFY(h.answer.verdict.valid());
        }
    }

    // Modules at two rates, listed mixed: each cycle asks those of the first rate, changes the
    // port's rate once, asks the others, and changes back for the next cycle.
    void modulesOfOneRateTogether()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2961", 1, 9600), lineModule("2961", 2, 115200),
                                        lineModule("2961", 3, 9600), lineModule("2961", 4, 115200)};
        for (const LineModule &module : modules)
            bus.add(module);
        Cycle run(bus, modules);
        QCOMPARE(run.cycle.rateGroups(), 2);
        QVERIFY(run.runCycles(2));

        QStringList asked;
        for (const FakeCommPort::Write &write : std::as_const(bus.port.writes).mid(0, 8))
            asked << QStringLiteral("%1 %2").arg(quint8(write.bytes.at(0))).arg(write.settings);
        QCOMPARE(asked, (QStringList{"1 9600,n,8,1", "3 9600,n,8,1", "2 115200,n,8,1", "4 115200,n,8,1",
                                     "1 9600,n,8,1", "3 9600,n,8,1", "2 115200,n,8,1", "4 115200,n,8,1"}));
        for (const Heard &h : run.heard)
            QVERIFY(h.answer.verdict.valid());
        // Opened once, then closed and opened again for each change of rate.
        QCOMPARE(bus.port.openCalls.mid(0, 7), (QList<bool>{true, false, true, false, true, false, true}));
        QCOMPARE(run.cycle.rateChanges(), bus.port.openCalls.count(false));
    }

    void fixedRateLine_data()
    {
        QTest::addColumn<LineKind>("kind");
        QTest::addColumn<QList<int>>("reached"); // addresses asked, in order, in a cycle
        QTest::newRow("raw serial server") << LineKind::Tcp << QList<int>{1, 3};
        QTest::newRow("gateway") << LineKind::ModbusTcp << QList<int>{1, 3};
        QTest::newRow("server whose rate the tool sets") << LineKind::Rfc2217 << QList<int>{1, 3, 2, 4};
    }

    // Where the server sets the rate, the port stays at it: the modules at another rate are
    // said once to be out of reach and take no line time, the others are polled as ever.
    void fixedRateLine()
    {
        QFETCH(LineKind, kind);
        QFETCH(QList<int>, reached);
        LineBus bus;
        bus.port.line = kind;
        bus.port.setUpLine(9600);
        const QList<LineModule> modules{lineModule("2961", 1, 9600), lineModule("2961", 2, 19200),
                                        lineModule("2961", 3, 9600), lineModule("2961", 4, 19200)};
        for (const LineModule &module : modules)
            bus.add(module);
        Cycle run(bus, modules);
        QSignalSpy unreachable(&run.cycle, &LineCycle::unreachable);
        QVERIFY(run.runCycles(3));

        QList<int> asked;
        for (const QByteArray &frame : written(bus.port).mid(0, reached.size() * 3))
            asked << quint8(frame.at(0));
        QCOMPARE(asked, reached + reached + reached);
        for (const Heard &h : run.heard)
            QVERIFY(h.answer.verdict.valid());
        if (reached.size() == modules.size()) {
            QVERIFY(unreachable.isEmpty());
            return;
        }
        QCOMPARE(unreachable.size(), 1);
        QCOMPARE(unreachable.first().at(0).value<QList<int>>(), (QList<int>{1, 3}));
        QVERIFY(unreachable.first().at(1).toString().contains(QStringLiteral("19200")));
        // Never closed for a rate it cannot take.
        QCOMPARE(bus.port.openCalls, QList<bool>{true});
        QCOMPARE(run.cycle.rateChanges(), 0);
        QCOMPARE(bus.port.baudRate(), 9600);
    }

    // No module at the server's rate: nothing to ask, said once, and no cycle spins.
    void nothingReachable()
    {
        LineBus bus;
        bus.port.line = LineKind::Tcp;
        bus.port.setUpLine(9600);
        const QList<LineModule> modules{lineModule("2961", 1, 19200), lineModule("2961", 2, 115200)};
        Cycle run(bus, modules);
        QSignalSpy unreachable(&run.cycle, &LineCycle::unreachable);
        run.cycle.start();
        QTest::qWait(50);
        QVERIFY(bus.port.writes.isEmpty());
        QCOMPARE(run.cycles, 0);
        QCOMPARE(unreachable.size(), 2);
    }

    // A line of output modules only has nothing to ask.
    void outputModulesTakeNoLineTime()
    {
        LineBus bus;
        Cycle run(bus, {lineModule("2238", 1), lineModule("2533", 2)});
        QCOMPARE(run.cycle.shortestPeriod(), 0ms);
        run.cycle.start();
        QTest::qWait(50);
        QVERIFY(bus.port.writes.isEmpty());
        QCOMPARE(run.cycles, 0);
    }

    // Paused, the cycle lets the answer on the line come, closes the port and sends nothing;
    // resumed, it opens the port and asks for the settings again, which a panel may have changed.
    void pausedForAPanelAndResumed()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2418", 1), lineModule("2961", 2)};
        bus.add(modules.at(0));
        bus.add(modules.at(1));
        Cycle run(bus, modules);
        QSignalSpy paused(&run.cycle, &LineCycle::paused);
        QVERIFY(run.runCycles(2));
        run.cycle.pause();
        QVERIFY(paused.wait());
        QVERIFY(!bus.port.portOpen());
        QVERIFY(run.cycle.isPaused());
        const qsizetype before = bus.port.writes.size();
        const qsizetype answers = run.heard.size();
        QCOMPARE(answers, before); // the last request had its answer
        QTest::qWait(30);
        QCOMPARE(bus.port.writes.size(), before);

        const int cycles = run.cycles;
        run.cycle.resume();
        QVERIFY(QTest::qWaitFor([&] { return run.cycles >= cycles + 2; }, 20000));
        QVERIFY(bus.port.portOpen());
        // The 2418 is asked for its ranges again before it is polled again.
        const QList<QByteArray> frames = written(bus.port).mid(before);
        const auto next = std::find_if(frames.cbegin(), frames.cend(), [](const QByteArray &f) { return f.at(0) == 1; });
        QVERIFY(next != frames.cend());
        QCOMPARE(*next, frameOf(modules.at(0).readings()->openingRead(1)));
    }

    // A port that fails is reported once; nothing more is sent until the cycle is resumed.
    void portFailureReportedOnce()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2961", 1), lineModule("2961", 2, 19200)};
        bus.add(modules.at(0));
        bus.add(modules.at(1));
        Cycle run(bus, modules);
        QSignalSpy failed(&run.cycle, &LineCycle::portFailed);
        QVERIFY(run.runCycles(1));
        bus.port.refuseOpen = QStringLiteral("gone");
        bus.port.unplug(QStringLiteral("gone"));
        QCOMPARE(failed.size(), 1);
        const qsizetype before = bus.port.writes.size();
        QTest::qWait(50);
        QCOMPARE(bus.port.writes.size(), before);
        QVERIFY(!run.cycle.running());
        // A panel may have the port at once.
        QSignalSpy paused(&run.cycle, &LineCycle::paused);
        run.cycle.pause();
        QCOMPARE(paused.size(), 1);

        // Back: it goes on where it was.
        bus.port.refuseOpen.clear();
        run.cycle.resume();
        QVERIFY(QTest::qWaitFor([&] { return bus.port.writes.size() > before + 2; }, 20000));
        QCOMPARE(failed.size(), 1);
    }

    // A period shorter than the line allows is refused; one it allows spaces the cycles.
    void periodNoShorterThanTheLine()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2961", 1), lineModule("2424", 2)};
        bus.add(modules.at(0));
        bus.add(modules.at(1));
        Cycle run(bus, modules);
        const milliseconds shortest = run.cycle.shortestPeriod();
        QVERIFY(shortest > 0ms);
        QVERIFY(!run.cycle.setPeriod(shortest - 1ms));
        QCOMPARE(run.cycle.period(), LineCycle::BackToBack);
        const milliseconds period = shortest + 40ms;
        QVERIFY(run.cycle.setPeriod(period));
        const steady_clock::time_point started = steady_clock::now();
        QVERIFY(run.runCycles(3));
        // Cycle n starts no sooner than n periods after the start: the first module's frames say when.
        QList<steady_clock::time_point> starts;
        for (const FakeCommPort::Write &write : std::as_const(bus.port.writes)) {
            if (write.bytes.at(0) == 1)
                starts << write.at;
        }
        QVERIFY(starts.size() >= 3);
        for (int n = 1; n < starts.size(); ++n)
            QVERIFY(starts.at(n) >= started + n * period);
    }

    // Two modules share an address at two rates: each rate's answer goes to its own module.
    void sameAddressAtTwoRates()
    {
        LineBus bus;
        const QList<LineModule> modules{lineModule("2961", 1, 9600), lineModule("2974", 1, 38400)};
        bus.add(modules.at(0)).setInputRegister(0, 1500);
        bus.add(modules.at(1)).setHoldingRegister(10, 42);
        Cycle run(bus, modules);
        QVERIFY(run.runCycles(1));
        QCOMPARE(run.of(0).last().answer.readings->at(0).shown, QStringLiteral("1.5000 KHz"));
        QCOMPARE(run.of(1).last().answer.readings->at(2).shown, QStringLiteral("00042"));
    }
};

QTEST_GUILESS_MAIN(TestLineCycle)
#include "test_linecycle.moc"
