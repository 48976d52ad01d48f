// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/deliveryplan.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "sim/virtualbusportfactory.h"

#include <QTest>

using namespace std::chrono_literals;

// Exercises a simulated serial line from the port's side: bytes written to a port reach the
// modules on its bus, and a reply comes back in timed blocks into the port's input buffer. A slot
// ending in _data lists the rows that the slot of the same name fetches by column name. The tests
// that measure time freeze the bus clock and advance it by hand, so arrival is checked to the
// microsecond without waiting. Each bus is declared before the ports built on it, so it is
// destroyed after them.
Q_DECLARE_METATYPE(LineTiming)
Q_DECLARE_METATYPE(SimFault)

namespace {

// A read of input register 0 of the module at address 1, and its reply with the register at 0x1000.
const QByteArray ReadOne = QByteArray::fromHex("01 04 00 00 00 01 31 CA");
// Address, function, a count of 2 data bytes, the value 10 00 and the CRC with its low byte first:
// 7 bytes.
const QByteArray ReplyOne = QByteArray::fromHex("01 04 02 10 00 B4 F0");
// Asks for 0x10 registers from 0. The answer has 3 bytes of header, 32 of data and 2 of CRC, hence
// the 37 used throughout.
const QByteArray Identify = QByteArray::fromHex("01 03 00 00 00 10 44 06");
// Coil 0 of the module at address 2 on.
const QByteArray CoilOn = QByteArray::fromHex("02 05 00 00 FF 00 8C 09");

// "first OFFSET:LENGTH, last OFFSET:LENGTH, N blocks", offsets in microseconds from the write.
QString describe(const QList<Delivery> &plan)
{
    // first() and last() need a list that is not empty, so an empty plan becomes an empty text.
    if (plan.isEmpty())
        return {};
    const auto block = [](const Delivery &delivery) {
        return QStringLiteral("%1:%2").arg(delivery.at.count()).arg(delivery.bytes.size());
    };
    return QStringLiteral("first %1, last %2, %3 blocks").arg(block(plan.first()), block(plan.last())).arg(plan.size());
}

} // namespace

// The port seen from a window: which rate a module hears, when and in which blocks a reply
// arrives, that nothing stale survives a close, and each fault a module can be given.
class TestVirtualBusPort : public QObject
{
    Q_OBJECT

private slots:
    // An expected time is the request's time plus the turnaround plus the blocks so far, each
    // block rounded down to whole microseconds before it is added. At 9600 the last byte is in at
    // 8333 + 3000 + 37 × 1041 = 49850. At 115200 eleven bytes count as 954 and the last four as
    // 347, so the end is 694 + 3000 + 3 × 954 + 347 = 6903.
    void plan_data()
    {
        QTest::addColumn<int>("replyLength");
        QTest::addColumn<int>("baud");
        // A column type of the test's own must be known to Qt's meta-type system, which the
        // declarations at the top see to.
        QTest::addColumn<LineTiming>("timing");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<int>("latencyMs");
        QTest::addColumn<QString>("blocks");
        // 9600 baud: a byte takes 1041 µs, longer than the adapter's period: one a block. The
        // 8-byte request takes 8333 µs, then the module's 3 ms turnaround.
        QTest::newRow("search reply at 9600") << 37 << 9600 << LineTiming::RealTime << SimFault{} << 3
                                              << QStringLiteral("first 12374:1, last 49850:1, 37 blocks");
        // The request takes 66666 µs and the turnaround 3000, so the reply starts at 69666. With
        // 8333 a byte the first is in at 77999 and the seventh at 69666 + 58331 = 127997.
        QTest::newRow("input reply at 1200") << 7 << 1200 << LineTiming::RealTime << SimFault{} << 3
                                             << QStringLiteral("first 77999:1, last 127997:1, 7 blocks");
        // 86 µs a byte: eleven in a millisecond.
        QTest::newRow("search reply at 115200") << 37 << 115200 << LineTiming::RealTime << SimFault{} << 3
                                                << QStringLiteral("first 4648:11, last 6903:4, 4 blocks");
        // The delay comes on top of the turnaround and shifts the whole reply by 100000 µs; the
        // spacing of the blocks stays the same.
        QTest::newRow("late at 9600") << 37 << 9600 << LineTiming::RealTime << SimFault{.delay = 100ms} << 3
                                      << QStringLiteral("first 112374:1, last 149850:1, 37 blocks");
        // A module given 15 ms: its first byte is in 15 ms + a byte after the request.
        QTest::newRow("latency at 9600") << 37 << 9600 << LineTiming::RealTime << SimFault{} << 15
                                         << QStringLiteral("first 24374:1, last 61850:1, 37 blocks");
        // 21 bytes split into pieces of 10, 10 and 1 with two gaps between them: 11333 + 21 × 1041
        // + 2 × 20000 = 73194.
        QTest::newRow("pieces at 9600") << 21 << 9600 << LineTiming::RealTime
                                        << SimFault{.pieceLength = 10, .pieceGap = 20ms} << 3
                                        << QStringLiteral("first 12374:1, last 73194:1, 21 blocks");
        QTest::newRow("instant") << 37 << 9600 << LineTiming::Instant << SimFault{} << 3
                                 << QStringLiteral("first 0:37, last 0:37, 1 blocks");
        // Line times do not count on an instant line, the module's latency among them.
        QTest::newRow("instant, latency") << 37 << 9600 << LineTiming::Instant << SimFault{} << 30
                                          << QStringLiteral("first 0:37, last 0:37, 1 blocks");
        // Unlike latency, a delay set as a fault still counts on an instant line.
        QTest::newRow("instant and late") << 37 << 9600 << LineTiming::Instant << SimFault{.delay = 300ms} << 3
                                          << QStringLiteral("first 300000:37, last 300000:37, 1 blocks");
        // The pieces leave at 0, 20000 and 40000 µs, and the bytes of one piece arrive together
        // because they take no line time.
        QTest::newRow("instant pieces") << 21 << 9600 << LineTiming::Instant
                                        << SimFault{.pieceLength = 10, .pieceGap = 20ms} << 3
                                        << QStringLiteral("first 0:10, last 40000:1, 3 blocks");
    }

    // Calls the planner directly, with no bus, port or clock, so a failure here points at the
    // arithmetic and not at the delivery.
    void plan()
    {
        QFETCH(int, replyLength);
        QFETCH(int, baud);
        QFETCH(LineTiming, timing);
        QFETCH(SimFault, fault);
        QFETCH(int, latencyMs);
        QFETCH(QString, blocks);
        // Only the length of the reply matters to the plan, so its bytes are filler.
        const SimReply reply{QByteArray(replyLength, 'r'), fault, std::chrono::milliseconds(latencyMs)};
        // 8 is the length of the request in bytes, whose line time comes before the module's
        // turnaround.
        const QList<Delivery> plan = DeliveryPlan::plan(8, reply, baud, timing);
        QCOMPARE(describe(plan), blocks);
    }

    // The port gets no settings here, so the test also relies on a new port opening at 9600, the
    // module's rate.
    void instantReplyComesOnTheNextTurn()
    {
        VirtualBus bus(LineTiming::Instant);
        bus.addModule(2412, 1, 9600)->setInputRegister(0, 0x1000);
        VirtualBusPort port(bus);
        port.setPortOpen(true);
        QVERIFY(port.output(ReadOne));
        QCOMPARE(port.inBufferCount(), 0); // never inside the write
        // Even a reply due at once waits for the event loop, so a caller never finds its input
        // buffer changed by its own write.
        QCoreApplication::processEvents();
        QCOMPARE(port.input().toHex(' '), ReplyOne.toHex(' '));
    }

    void moduleHearsOnlyAtItsRate_data()
    {
        QTest::addColumn<QString>("openedAt");
        QTest::addColumn<QString>("setAfterOpening");
        QTest::addColumn<bool>("answered");
        QTest::newRow("same rate") << QStringLiteral("4800,n,8,1") << QString() << true;
        QTest::newRow("another rate") << QStringLiteral("9600,n,8,1") << QString() << false;
        // Six times the module's rate: only an equal rate is heard, not a multiple.
        QTest::newRow("28800 is not 4800") << QStringLiteral("28800,n,8,1") << QString() << false;
        // A setting without a number for the rate still lets the port open and write, but no
        // module hears it.
        QTest::newRow("no rate") << QStringLiteral("fast,n,8,1") << QString() << false;
        // Settings take effect when a port opens.
        QTest::newRow("set while open") << QStringLiteral("9600,n,8,1") << QStringLiteral("4800,n,8,1") << false;
    }

    void moduleHearsOnlyAtItsRate()
    {
        QFETCH(QString, openedAt);
        QFETCH(QString, setAfterOpening);
        QFETCH(bool, answered);
        VirtualBus bus(LineTiming::Instant);
        bus.addModule(2412, 1, 4800);
        VirtualBusPort port(bus);
        port.setSettings(openedAt);
        port.setPortOpen(true);
        if (!setAfterOpening.isEmpty())
            port.setSettings(setAfterOpening);
        // The write succeeds in every row: a sender is not told that nobody listens at its rate.
        QVERIFY(port.output(ReadOne));
        QCoreApplication::processEvents();
        QCOMPARE(port.inBufferCount() > 0, answered);
    }

    void realTimeReplyComesInAdapterBlocks()
    {
        VirtualBus bus(LineTiming::RealTime);
        bus.freezeClock();
        SimModule *module = bus.addModule(2117, 1, 115200);
        module->setLatency(5ms);
        // Asking the bus directly gives the expected bytes without going through a port. The 37
        // bytes then arrive in blocks of 11, 11, 11 and 4.
        const QByteArray reply = bus.transact(Identify, 115200)->bytes;
        VirtualBusPort port(bus);
        port.setSettings(QStringLiteral("115200,n,8,1"));
        port.setPortOpen(true);
        QVERIFY(port.output(Identify));
        // The request's 694 µs, the module's 5 ms, eleven bytes of 86 µs.
        QCOMPARE(port.deliveries().nextIn(), std::optional<SimClock::Time>(6648us));
        // One microsecond short of the due time, even with the event loop run, nothing may have
        // arrived.
        bus.advanceClock(6647us);
        QCoreApplication::processEvents();
        QCOMPARE(port.inBufferCount(), 0);
        bus.advanceClock(1us);
        // Reading takes the bytes out of the buffer, so each later comparison sees only the blocks
        // that came since.
        QCOMPARE(port.input(), reply.left(11));
        QCOMPARE(port.deliveries().nextIn(), std::optional<SimClock::Time>(954us));
        module->setPowered(false); // a reply on the line is not called back
        bus.advanceClock(954us);
        QCOMPARE(port.input(), reply.mid(11, 11));
        // The last 15 bytes are due after 954 and another 347 µs, so this step covers both blocks
        // with time to spare.
        bus.advanceClock(954us + 954us + 347us);
        QCOMPARE(port.input(), reply.mid(22));
        QVERIFY(port.deliveries().isEmpty());
    }

    void closedPortGetsNoStaleReply_data()
    {
        QTest::addColumn<QString>("reopenedAt");
        QTest::newRow("closed") << QString();
        QTest::newRow("reopened at the same rate") << QStringLiteral("9600,n,8,1");
        QTest::newRow("reopened at another rate") << QStringLiteral("1200,n,8,1");
    }

    // Covers both the bytes already received and the blocks still due at the moment of closing;
    // neither may show up after a reopening, whatever the new rate.
    void closedPortGetsNoStaleReply()
    {
        QFETCH(QString, reopenedAt);
        VirtualBus bus(LineTiming::RealTime);
        bus.freezeClock();
        bus.addModule(2117, 1, 9600);
        VirtualBusPort port(bus);
        port.setPortOpen(true);
        QVERIFY(port.output(Identify));
        bus.advanceClock(45ms); // the first block is in
        port.setPortOpen(false);
        // The settings are changed while the port is closed, since they only take effect at the
        // next opening.
        if (!reopenedAt.isEmpty()) {
            port.setSettings(reopenedAt);
            port.setPortOpen(true);
        }
        // The reply would have ended 49850 µs after the write, so a further second passes every
        // time at which a leftover block could still come.
        bus.advanceClock(1s);
        QCoreApplication::processEvents();
        QVERIFY(port.deliveries().isEmpty());
        QCOMPARE(port.inBufferCount(), 0);
    }

    void faults_data()
    {
        QTest::addColumn<SimFault>("fault");
        // Times are relative to the step before, while the bytes accumulate from the start.
        QTest::addColumn<QStringList>("received"); // "MICROSECONDS LATER: ALL BYTES SO FAR"
        QTest::newRow("none") << SimFault{} << QStringList{"0: 01 04 02 10 00 B4 F0"};
        // The second step is ten seconds later, to tell a silent module from a slow one.
        QTest::newRow("silent") << SimFault{.silent = true} << QStringList{"0:", "10000000:"};
        // Only the last byte differs, 0F in place of F0; the length and the data stay right.
        QTest::newRow("wrong CRC") << SimFault{.corruptCrc = true} << QStringList{"0: 01 04 02 10 00 B4 0F"};
        QTest::newRow("late") << SimFault{.delay = 250ms}
                              << QStringList{"0:", "249999:", "1: 01 04 02 10 00 B4 F0"};
        // The 7 bytes go out as 3, 3 and 1. The step at 39999 shows that nothing comes early, and
        // the next microsecond brings the second piece.
        QTest::newRow("in pieces") << SimFault{.pieceLength = 3, .pieceGap = 40ms}
                                   << QStringList{"0: 01 04 02", "39999: 01 04 02", "1: 01 04 02 10 00 B4",
                                                  "40000: 01 04 02 10 00 B4 F0"};
        // Zero is a real stray byte here, distinct from having none, which is the default.
        QTest::newRow("stray byte") << SimFault{.strayByte = 0x00} << QStringList{"0: 01 04 02 10 00 B4 F0 00"};
        // The stray byte is added before the reply is cut up: 8 bytes make two pieces of 4, at
        // 5000 and 6000 µs.
        QTest::newRow("late pieces with a stray byte")
            << SimFault{.delay = 5ms, .pieceLength = 4, .pieceGap = 1ms, .strayByte = 0xFF}
            << QStringList{"0:", "5000: 01 04 02 10", "1000: 01 04 02 10 00 B4 F0 FF"};
    }

    void faults()
    {
        QFETCH(SimFault, fault);
        QFETCH(QStringList, received);
        VirtualBus bus(LineTiming::Instant);
        bus.freezeClock();
        SimModule *module = bus.addModule(2412, 1, 9600);
        module->setInputRegister(0, 0x1000);
        module->setFault(fault);
        VirtualBusPort port(bus);
        port.setPortOpen(true);
        port.setInBufferSize(64);
        QVERIFY(port.output(ReadOne));
        QByteArray got;
        for (const QString &step : std::as_const(received)) {
            // For "1: 01 04" this takes the part before the colon as microseconds, so the clock
            // moves on by 1.
            bus.advanceClock(SimClock::Time(step.section(QLatin1Char(':'), 0, 0).toLongLong()));
            QCoreApplication::processEvents();
            got += port.input();
            // An empty part after the colon decodes to no bytes, which is how a row says that
            // nothing has arrived yet.
            QCOMPARE(got.toHex(' '), QByteArray::fromHex(step.section(QLatin1Char(':'), 1).toLatin1()).toHex(' '));
        }
    }

    // The fault suppresses the answer and not the command: the coil must switch although the port
    // receives nothing.
    void silentModuleStillActs()
    {
        VirtualBus bus(LineTiming::Instant);
        SimModule *module = bus.addModule(2238, 1, 9600);
        module->setFault({.silent = true});
        VirtualBusPort port(bus);
        port.setPortOpen(true);
        QVERIFY(port.output(QByteArray::fromHex("01 05 00 00 FF 00 8C 3A")));
        QCoreApplication::processEvents();
        QCOMPARE(port.inBufferCount(), 0);
        QVERIFY(module->coil(0));
    }

    // Both modules at 9600 answer at once, and the bus hands back a single reply of the usual
    // length whose CRC fails.
    void modulesAtOneAddressGarbleEachOther()
    {
        VirtualBus bus(LineTiming::Instant);
        bus.addModule(2117, 1, 9600);
        bus.addModule(2412, 1, 9600);
        bus.addModule(2238, 1, 4800); // another rate: not in the collision
        const std::optional<SimReply> reply = bus.transact(Identify, 9600);
        // Stops the test when there is no reply, before the lines below dereference it.
        QVERIFY(reply);
        QCOMPARE(reply->bytes.size(), 37);
        QVERIFY(!RtuFrame::crcMatches(reply->bytes));
    }

    // At 9600 the reply to Identify is on the line until 49850 µs after the write (a byte
    // every 1041 µs from 12374 on). A request written before then is heard by nobody, and
    // what the port still awaits of the reply comes garbled.
    void requestOnAReplyInFlightGarblesBoth_data()
    {
        QTest::addColumn<LineTiming>("timing");
        QTest::addColumn<SimFault>("fault");
        QTest::addColumn<int>("writeAt"); // µs after the first write
        QTest::addColumn<bool>("reopen"); // the port is closed and opened again before it writes
        QTest::addColumn<int>("intact");  // bytes of the reply that arrive as sent; -1: no collision
        // 10000 is before the first byte at 12374, so no byte arrives intact.
        QTest::newRow("in the turnaround") << LineTiming::RealTime << SimFault{} << 10000 << false << 0;
        // By 45000 the 32nd byte is in, at 11333 + 32 × 1041 = 44645, and the 33rd is due at
        // 45686.
        QTest::newRow("between two blocks") << LineTiming::RealTime << SimFault{} << 45000 << false << 32;
        QTest::newRow("before the last byte") << LineTiming::RealTime << SimFault{} << 49849 << false << 36;
        // The line is free from the very microsecond at which the last byte is due, so this
        // request is heard.
        QTest::newRow("once the last byte is in") << LineTiming::RealTime << SimFault{} << 49850 << false << -1;
        // Closing the port drops its own wait for the reply but does not free the line, so the new
        // request still collides.
        QTest::newRow("from a port opened anew") << LineTiming::RealTime << SimFault{} << 20000 << true << 0;
        // An instant reply takes no line time, so a second write at the same moment finds the line
        // free.
        QTest::newRow("instant") << LineTiming::Instant << SimFault{} << 0 << false << -1;
        // With a delay the line counts as busy until the reply is out at 250000, even though its
        // bytes take no time.
        QTest::newRow("instant but late") << LineTiming::Instant << SimFault{.delay = 250ms} << 100000 << false << 0;
    }

    void requestOnAReplyInFlightGarblesBoth()
    {
        QFETCH(LineTiming, timing);
        QFETCH(SimFault, fault);
        QFETCH(int, writeAt);
        QFETCH(bool, reopen);
        QFETCH(int, intact);
        VirtualBus bus(timing);
        bus.freezeClock();
        SimModule *identified = bus.addModule(2117, 1, 9600);
        // The clean reply is taken before the fault is set, so it can serve as the reference in
        // every row.
        const QByteArray reply = bus.transact(Identify, 9600)->bytes;
        identified->setFault(fault);
        const SimModule *outputs = bus.addModule(2238, 2, 9600);
        VirtualBusPort port(bus);
        port.setInBufferSize(1024);
        port.setPortOpen(true);
        QVERIFY(port.output(Identify));
        bus.advanceClock(SimClock::Time(writeAt));
        if (reopen) {
            port.setPortOpen(false);
            port.setPortOpen(true);
        }
        // The write reports success even when it collides; only the missing effect and the garbled
        // bytes show the collision.
        QVERIFY(port.output(CoilOn));
        bus.advanceClock(1s);
        QCoreApplication::processEvents();
        const QByteArray got = port.input();

        // The second module's coil tells whether the request was heard, which is the case only
        // without a collision.
        QCOMPARE(outputs->coil(0), intact < 0);
        if (intact < 0) {
            // A module answers the switching of a coil by echoing the request, so the second reply
            // equals CoilOn.
            QCOMPARE(got.toHex(' '), (reply + CoilOn).toHex(' '));
        } else if (reopen) {
            // The first reply belonged to the port before it was closed, and the second request
            // was heard by nobody, so nothing arrives.
            QVERIFY(got.isEmpty());
        } else {
            // A collision changes bytes but loses none: the length stays, the bytes received
            // before the write stay, and the CRC no longer matches.
            QCOMPARE(got.size(), reply.size());
            QCOMPARE(got.left(intact), reply.left(intact));
            QVERIFY(got.mid(intact) != reply.mid(intact));
            QVERIFY(!RtuFrame::crcMatches(got));
        }
        QVERIFY(!bus.lineBusy());
    }

    // A window that polls faster than a round trip never gets a whole reply, as on a real
    // line: each poll collides with the reply to the one before, or is garbled by it.
    void pollingFasterThanARoundTripFails_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("baud");
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<int>("replyLength");
        QTest::addColumn<int>("periodMs");
        QTest::addColumn<int>("wholeReplies");
        const QByteArray frequencies = QByteArray::fromHex("01 04 00 00 00 07 B1 C8");
        const QByteArray counts = QByteArray::fromHex("01 03 00 08 00 09 04 0E");
        // Poll, turnaround and reply: 228 ms at 1200, 115 ms at 2400.
        QTest::newRow("frequencies at 1200 every 200 ms") << 2961 << 1200 << frequencies << 19 << 200 << 0;
        QTest::newRow("frequencies at 2400 every 200 ms") << 2961 << 2400 << frequencies << 19 << 200 << 10;
        // 261 ms at 1200.
        QTest::newRow("counts at 1200 every 200 ms") << 2974 << 1200 << counts << 23 << 200 << 0;
        // The round trip is 66666 + 3000 + 23 × 8333 = 261325 µs, so a period of 262 ms just
        // leaves the line free for each next poll.
        QTest::newRow("counts at 1200 every 262 ms") << 2974 << 1200 << counts << 23 << 262 << 10;
    }

    // At 1200 with 19 bytes every 200 ms, 15 bytes are in when the second poll goes out. That poll
    // is lost and garbles the last 4, so neither period yields a whole reply.
    void pollingFasterThanARoundTripFails()
    {
        QFETCH(int, model);
        QFETCH(int, baud);
        QFETCH(QByteArray, poll);
        QFETCH(int, replyLength);
        QFETCH(int, periodMs);
        QFETCH(int, wholeReplies);
        VirtualBus bus(LineTiming::RealTime);
        bus.freezeClock();
        bus.addModule(model, 1, baud);
        VirtualBusPort port(bus);
        port.setSettings(QStringLiteral("%1,n,8,1").arg(baud));
        port.setPortOpen(true);
        int whole = 0;
        for (int n = 0; n < 10; ++n) {
            // As a window sends: write, then empty the input buffer.
            QVERIFY(port.output(poll));
            port.setInBufferCount(0);
            bus.advanceClock(std::chrono::milliseconds(periodMs));
            QCoreApplication::processEvents();
            const QByteArray got = port.input();
            // Adds 1 only when both the length and the CRC are right; a reply cut in two by the
            // period fails on its length.
            whole += got.size() == replyLength && RtuFrame::crcMatches(got);
        }
        QCOMPARE(whole, wholeReplies);
    }

    // Two ports from one factory reach the same module: the coil switched through the first is
    // seen on the module, and the second gets its own answer.
    void factoryPortsShareOneBus()
    {
        VirtualBus bus(LineTiming::Instant);
        SimModule *module = bus.addModule(2238, 1, 9600);
        const VirtualBusPortFactory factory(bus);
        QCOMPARE(factory.portDescriptions().value(2), QStringLiteral("虚拟总线"));
        const std::unique_ptr<CommPort> writer = factory.create();
        const std::unique_ptr<CommPort> reader = factory.create();
        QCOMPARE(reader->deviceName(), QStringLiteral("虚拟总线"));
        writer->setPortOpen(true);
        QVERIFY(writer->output(QByteArray::fromHex("01 05 00 00 FF 00 8C 3A")));
        // The coil is checked without running the event loop, so the command must act within the
        // write and survive the closing of its port.
        writer->setPortOpen(false);
        QVERIFY(module->coil(0));
        reader->setPortOpen(true);
        QVERIFY(reader->output(Identify));
        QCoreApplication::processEvents();
        // Exactly 37 bytes: the echo meant for the closed writer must not turn up at the reader.
        QCOMPARE(reader->inBufferCount(), 37);
    }
};

// Provides an application object without a GUI, which the tests need for processing events.
QTEST_GUILESS_MAIN(TestVirtualBusPort)
#include "test_virtualbusport.moc"
