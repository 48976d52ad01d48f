// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/rtuexchange.h"
#include "link/traffictap.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QTest>

#include <memory>

using Direction = TrafficFrame::Direction;
using Verdict = TrafficFrame::Verdict;

namespace {

// Records what the traffic tap reports while requests and replies pass through fake and virtual
// ports, or through direct calls to the tap. The request below is the common yardstick: a reply is
// judged against the one sent before it, so each test sends first. A Recorder must exist before
// the first byte moves, as it holds only the frames reported during its life. The sequence is then
// compared as text, or frame by frame where port, device, header or time matter.
const EightByteRequest ReadInputs = Frames::readDiscreteInputs(1, 0, 16);
// The bytes ReadInputs is expected to put on the line: address 1, function 02, start 0, count 00
// 10 for 16 inputs, then the CRC.
const QByteArray ReadInputsFrame = hex("01 02 00 00 00 10 79 C6");
// A fitting reply: 16 inputs need two data bytes, so the count is 02 and the frame has 3 + 2 + 2 =
// 7 bytes.
const QByteArray InputsReply = hex("01 02 02 05 80 BB 48");

// Turns one frame into one line of text, with the bytes in lower-case hex and the verdict as its
// number. Expected and seen frames both pass through here, so they compare as plain strings.
QString line(Direction direction, const QByteArray &bytes, Verdict verdict)
{
    return QStringLiteral("%1 %2 %3")
        .arg(direction == Direction::Sent ? u"sent" : u"received")
        .arg(QString::fromLatin1(bytes.toHex(' ')))
        .arg(int(verdict));
}

// Everything the tap reports while it lives.
class Recorder : public QObject
{
public:
    // Passing this object as the context ends the connection when the recorder is destroyed. The
    // lambda therefore cannot run on a dead recorder, and the tap loses its listener.
    Recorder() { connect(&TrafficTap::instance(), &TrafficTap::frame, this, [this](const TrafficFrame &f) { frames << f; }); }

    // Direction, bytes and verdict of each frame, to compare a sequence at once.
    [[nodiscard]] QStringList seen() const
    {
        QStringList lines;
        for (const TrafficFrame &f : frames)
            lines << line(f.direction, f.bytes, f.verdict);
        return lines;
    }

    QList<TrafficFrame> frames;
};

} // namespace

// The tap at the port layer: what went out, what a receive handler took and with which
// CRC verdict, and what the next request threw away unread.
class TestTrafficTap : public QObject
{
    Q_OBJECT

private slots:
    void receivedBytesAndTheirVerdict_data()
    {
        QTest::addColumn<QByteArray>("delivered");
        QTest::addColumn<bool>("taken"); // by the receive handler, or emptied by the next request
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("crc correct") << InputsReply << true << Verdict::CrcCorrect;
        QTest::newRow("crc wrong") << hex("01 02 02 05 80 BB 49") << true << Verdict::CrcWrong;
        // The CRC travels low byte first. The right two bytes in the other order must not pass.
        QTest::newRow("crc bytes swapped") << hex("01 02 02 05 80 48 BB") << true << Verdict::CrcWrong;
        // A handler took these bytes, so they are judged as a frame, and two bytes cannot hold a
        // valid one. The next row has three bytes but was not taken, which makes it CutShort.
        QTest::newRow("two bytes") << hex("01 02") << true << Verdict::CrcWrong;
        QTest::newRow("cut short") << hex("01 02 02") << false << Verdict::CutShort;
        // The bytes are the same as in the first row. Only the way they left the port differs:
        // thrown away unread, even a complete reply with a correct CRC counts as CutShort.
        QTest::newRow("whole reply never read") << InputsReply << false << Verdict::CutShort;
        // Whole and checked, but not from the address asked, or not of the function asked.
        QTest::newRow("another address") << hex("09 02 02 05 80 5A 89") << true << Verdict::Foreign;
        // The CRC is right for these bytes, but the function is 03 where 02 was asked.
        QTest::newRow("another function") << hex("01 03 02 05 80 BA B4") << true << Verdict::Foreign;
        // 82 is 02 with the high bit set, an exception answer to the function asked. It belongs to
        // the request, so it is not Foreign.
        QTest::newRow("an exception of the function asked") << hex("01 82 02 C1 61") << true << Verdict::CrcCorrect;
    }

    void receivedBytesAndTheirVerdict()
    {
        QFETCH(QByteArray, delivered);
        QFETCH(bool, taken);
        QFETCH(Verdict, verdict);
        FakeCommPort port;
        port.setCommPort(3);
        RtuExchange link(port);
        // Created before the first request, otherwise the sent frame would be missing from the
        // list.
        Recorder recorder;
        // The port starts closed, so the first request has to open it.
        QVERIFY(link.sendRequest(ReadInputs, RtuExchange::OpenFirst::Yes));
        port.deliver(delivered);
        QStringList expected{line(Direction::Sent, ReadInputsFrame, Verdict::None)};
        if (taken) {
            (void)link.takeReply(CommPort::ReceiveEvent);
        } else {
            // The second request empties the buffer of what nobody read. The leftover bytes are
            // expected after this request's own frame, so the order is sent, sent, received.
            QVERIFY(link.sendRequest(ReadInputs));
            expected << line(Direction::Sent, ReadInputsFrame, Verdict::None);
        }
        expected << line(Direction::Received, delivered, verdict);
        QCOMPARE(recorder.seen(), expected);
        for (const TrafficFrame &frame : std::as_const(recorder.frames)) {
            QCOMPARE(frame.port, 3);
            QCOMPARE(frame.device, QStringLiteral("fake3"));
        }
    }

    // mbtcp:// carries no CRC: the port puts one back for the windows, and the verdict is the
    // reply's MBAP header against the request's and the frame it carried.
    void mbtcpReplyJudgedByItsHeader_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<Verdict>("verdict");
        // Transaction 5 as in the request, protocol 0, unit 1. The length is 5: the 7 bytes of the
        // reply without the two CRC bytes.
        QTest::newRow("fits") << InputsReply << hex("00 05 00 00 00 05 01") << Verdict::MbapCorrect;
        // The rule is the same for a shorter frame: 5 bytes without the CRC leave 3.
        QTest::newRow("an exception that fits") << hex("01 82 02 C1 61") << hex("00 05 00 00 00 03 01") << Verdict::MbapCorrect;
        QTest::newRow("another transaction") << InputsReply << hex("00 06 00 00 00 05 01") << Verdict::MbapWrong;
        QTest::newRow("another protocol") << InputsReply << hex("00 05 00 01 00 05 01") << Verdict::MbapWrong;
        QTest::newRow("length past the frame") << InputsReply << hex("00 05 00 00 00 06 01") << Verdict::MbapWrong;
        QTest::newRow("length short of the frame") << InputsReply << hex("00 05 00 00 00 04 01") << Verdict::MbapWrong;
        QTest::newRow("length 0") << InputsReply << hex("00 05 00 00 00 00 01") << Verdict::MbapWrong;
        // Header and frame agree on unit 2, but unit 1 was asked. Agreement between the two is not
        // enough.
        QTest::newRow("another unit") << hex("02 02 02 05 80 BB 48") << hex("00 05 00 00 00 05 02") << Verdict::MbapWrong;
        // Three of the seven header bytes: what can be read matches, yet an incomplete header does
        // not pass.
        QTest::newRow("header cut short") << InputsReply << hex("00 05 00") << Verdict::MbapWrong;
        QTest::newRow("no header") << InputsReply << QByteArray() << Verdict::MbapWrong;
        // Transaction, protocol, length and unit are all right, so MbapWrong does not apply. What
        // is left is the function, 03 instead of 02.
        QTest::newRow("the header fits, the function does not") << hex("01 03 02 05 80 BA B4") << hex("00 05 00 00 00 05 01")
                                                                << Verdict::Foreign;
    }

    void mbtcpReplyJudgedByItsHeader()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, header);
        QFETCH(Verdict, verdict);
        Recorder recorder;
        TrafficTap &tap = TrafficTap::instance();
        const QString gateway = QStringLiteral("mbtcp://plc-7:502");
        // Calls the tap directly, without a port. The request comes first and on the same port
        // number 4, because the reply is judged against it.
        tap.sent(4, gateway, ReadInputsFrame, LineKind::ModbusTcp, hex("00 05 00 00 00 06 01"));
        tap.taken(4, gateway, reply, LineKind::ModbusTcp, header);
        QCOMPARE(recorder.frames.size(), 2);
        const TrafficFrame &received = recorder.frames.at(1);
        QCOMPARE(received.verdict, verdict);
        QCOMPARE(received.line, LineKind::ModbusTcp);
        // The header is kept byte for byte, even when it is wrong, cut short or empty.
        QCOMPARE(received.header, header);
    }

    void timeIsTheMomentOfTheFrame()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        Recorder recorder;
        // The exact time cannot be known in advance, so it is enclosed between two readings. The
        // bounds are inclusive, as all three may fall into the same millisecond.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(port.output(ReadInputsFrame));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(recorder.frames.size(), 1);
        QVERIFY(recorder.frames.first().timeMs >= before && recorder.frames.first().timeMs <= after);
    }

    void nothingMovedIsNoFrame()
    {
        FakeCommPort port;
        Recorder recorder;
        QVERIFY(!port.output(ReadInputsFrame)); // closed: nothing went out
        port.setPortOpen(true);
        (void)port.input();
        // Emptying a buffer that holds nothing throws nothing away, so it must not be reported as
        // a cut frame.
        port.setInBufferCount(0);
        QVERIFY(recorder.frames.isEmpty());
    }

    void tapWithoutListenersFallsSilent()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        auto recorder = std::make_unique<Recorder>();
        QVERIFY(TrafficTap::listening());
        // Ends the only connection. The flag is not expected to fall here but with the next frame
        // that finds no listener.
        recorder.reset();
        QVERIFY(port.output(ReadInputsFrame)); // finds nobody and lowers the flag
        QVERIFY(!TrafficTap::listening());
        Recorder again;
        QVERIFY(TrafficTap::listening());
        QVERIFY(port.output(ReadInputsFrame));
        // Only the frame sent after the new recorder connected is there: the one before it is not
        // kept for later listeners.
        QCOMPARE(again.frames.size(), 1);
    }

    void virtualBusTraffic_data()
    {
        QTest::addColumn<bool>("corruptCrc");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("sound module") << false << Verdict::CrcCorrect;
        QTest::newRow("corrupt crc") << true << Verdict::CrcWrong;
    }

    void virtualBusTraffic()
    {
        QFETCH(bool, corruptCrc);
        QFETCH(Verdict, verdict);
        VirtualBus bus(LineTiming::Instant);
        // The fault is set before the first request, so the one reply of this test already carries
        // it.
        bus.addModule(2117, 1, 9600)->setFault(SimFault{.corruptCrc = corruptCrc});
        VirtualBusPort port(bus);
        port.setCommPort(2);
        RtuExchange link(port);
        Recorder recorder;
        QVERIFY(link.sendRequest(ReadInputs, RtuExchange::OpenFirst::Yes));
        QCoreApplication::processEvents(); // the reply comes on the next turn
        // Seven bytes in both rows: the fault changes the CRC but not the length, so the verdict
        // must come from the CRC alone.
        QCOMPARE(port.inBufferCount(), 7);
        (void)link.takeReply(CommPort::ReceiveEvent);
        QCOMPARE(recorder.frames.size(), 2);
        QCOMPARE(recorder.frames.at(1).direction, Direction::Received);
        QCOMPARE(recorder.frames.at(1).bytes.size(), 7);
        QCOMPARE(recorder.frames.at(1).verdict, verdict);
        QCOMPARE(recorder.frames.at(1).port, 2);
        QCOMPARE(recorder.frames.at(1).device, QStringLiteral("虚拟总线"));
    }
};

// A core application without a GUI is enough: it supplies the event loop for the virtual bus, and
// no window is opened.
QTEST_GUILESS_MAIN(TestTrafficTap)
#include "test_traffictap.moc"
