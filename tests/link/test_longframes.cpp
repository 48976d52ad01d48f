// SPDX-License-Identifier: GPL-3.0-or-later
// Requests of any length, and replies taken once whole by the Modbus rules rather than at
// one length fixed beforehand.

#include "link/rtuexchange.h"
#include "link/replyframing.h"
#include "link/replyverdict.h"
#include "link/requestframe.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>

// Follows requests and replies whose length depends on their content. A RequestFrame is sent
// through RtuExchange to a FakeCommPort, and the link first waits for the head of the reply only;
// the head tells the whole length, the receive threshold is raised to it, and the reply is taken
// when that many bytes are there. The last two pairs of tests need no port: ReplyFraming works out
// a length from the head alone, and ReplyVerdict judges an answer against the request it belongs
// to.
Q_DECLARE_METATYPE(RequestFrame)
Q_DECLARE_METATYPE(ReplyVerdict::Kind)

namespace {

// Lets the rows write coils as 1 and 0. The order is that of the coils, the first entry being the
// start address.
QList<bool> coils(std::initializer_list<int> bits)
{
    QList<bool> list;
    for (const int bit : bits)
        list << (bit != 0);
    return list;
}

} // namespace

class TestLongFrames : public QObject
{
    Q_OBJECT

private slots:
    void requestsOnTheLine_data()
    {
        QTest::addColumn<RequestFrame>("request");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("replyLength");
        QTest::newRow("16 coils") << RequestFrame(Frames::readCoils(1, 0, 16)) << hex("01 01 00 00 00 10 3D C6") << 7;
        // 2000 inputs pack into 2000 / 8 = 250 bytes; the other 5 are address, function, byte
        // count and the two of the CRC.
        QTest::newRow("2000 inputs") << RequestFrame(Frames::readDiscreteInputs(1, 0, 2000)) << withCrc(hex("01 02 00 00 07 D0"))
                                     << 5 + 250;
        QTest::newRow("125 registers") << RequestFrame(Frames::readHoldingRegisters(1, 0, 125)) << withCrc(hex("01 03 00 00 00 7D"))
                                       << 5 + 250;
        QTest::newRow("a coil, echoed") << RequestFrame(Frames::writeSingleCoil(1, 3, true)) << hex("01 05 00 03 FF 00 7C 3A") << 8;
        // Address 0 is the broadcast, which no device answers, so the expected reply length is 0
        // where the same write to address 1 has 8.
        QTest::newRow("a coil, broadcast") << RequestFrame(Frames::writeSingleCoil(0, 3, true)) << hex("00 05 00 03 FF 00 7D EB") << 0;
        // Coils 10 … 19: bits 0, 3 of the first byte and bit 1 of the second, least significant first.
        QTest::newRow("ten coils") << RequestFrame::writeMultipleCoils(1, 10, coils({1, 0, 0, 1, 0, 0, 0, 0, 0, 1}))
                                   << hex("01 0F 00 0A 00 0A 02 09 02 62 03") << 8;
        // Registers go high byte first, after a byte count of 06 for three of them. The reply
        // repeats only the address, function, start and count, so it is 8 bytes whatever the
        // block's size.
        QTest::newRow("three registers") << RequestFrame::writeMultipleRegisters(1, 100, {1, 0xFFFF, 0x1234})
                                         << hex("01 10 00 64 00 03 06 00 01 FF FF 12 34 94 78") << 8;
        QTest::newRow("a register, broadcast") << RequestFrame::writeMultipleRegisters(0, 0, {7})
                                               << hex("00 10 00 00 00 01 02 00 07 EA 02") << 0;
        // The longest frames: 7 bytes in front of the data, 246 data bytes, the CRC.
        QByteArray registers = hex("01 10 00 00 00 7B F6");
        for (int i = 0; i < Frames::MaxWriteRegisters; ++i)
            registers += hex("AB CD");
        QTest::newRow("123 registers") << RequestFrame::writeMultipleRegisters(1, 0, QList<quint16>(Frames::MaxWriteRegisters, 0xABCD))
                                       << withCrc(registers) << 8;
        // 1968 coils fill 246 bytes (F6), as 123 registers do, so both of the longest writes come
        // to 7 + 246 + 2 = 255 bytes on the line.
        QTest::newRow("1968 coils") << RequestFrame::writeMultipleCoils(1, 0, QList<bool>(Frames::MaxWriteCoils, true))
                                    << withCrc(hex("01 0F 00 00 07 B0 F6") + QByteArray(246, '\xFF')) << 8;
    }

    void requestsOnTheLine()
    {
        QFETCH(RequestFrame, request);
        QFETCH(QByteArray, line);
        QFETCH(int, replyLength);
        FakeCommPort port;
        RtuExchange link(port);
        QVERIFY(link.sendRequest(request, RtuExchange::OpenFirst::Yes));
        QCOMPARE(port.writes.size(), 1);
        QCOMPARE(port.writes.first().bytes, line);
        QCOMPARE(request.lineLength(), line.size());
        QCOMPARE(request.replyLength(), replyLength);
        // 256 bytes is the most an RTU frame may have.
        QVERIFY(line.size() <= 256);
        // The head of the reply first; a broadcast waits for none.
        QCOMPARE(port.rThreshold(), replyLength > 0 ? ReplyFraming::HeadLength : 0);
    }

    // The reply comes in pieces; each row is what arrives, and the threshold the link arms
    // after each receive event until the reply is whole and taken.
    void replyTakenOnceWhole_data()
    {
        QTest::addColumn<RequestFrame>("request");
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("wholeLength"); // 0: never whole, left to the answer's time
        const RequestFrame twoRegisters(Frames::readHoldingRegisters(1, 0, 2));
        // The third byte gives 4 data bytes, so the whole is 3 + 4 + 2 = 9.
        QTest::newRow("registers, head then the rest")
            << twoRegisters << QList<QByteArray>{hex("01 03 04"), hex("00 01 00 02 2A 32")} << 9;
        // The first two pieces leave the head incomplete, so the threshold must stay at the head's
        // length; it rises to 9 only once the 04 is in.
        QTest::newRow("registers, a byte at a time")
            << twoRegisters << QList<QByteArray>{hex("01"), hex("03"), hex("04"), hex("00 01"), hex("00 02 2A"), hex("32")} << 9;
        QTest::newRow("registers, at once") << twoRegisters << QList<QByteArray>{hex("01 03 04 00 01 00 02 2A 32")} << 9;
        // Not the seven bytes of the read: the exception is whole at five.
        QTest::newRow("exception to a read") << twoRegisters << QList<QByteArray>{hex("01 83"), hex("02 C0 F1")} << 5;
        QTest::newRow("coils") << RequestFrame(Frames::readCoils(1, 0, 16))
                               << QList<QByteArray>{hex("01 01 02 05"), hex("80 BB 0C")} << 7;
        // The third byte of an echo is the high byte of the start address, not a count. Reading
        // this 00 as a count would give 5 instead of 8.
        QTest::newRow("echo of a block") << RequestFrame::writeMultipleRegisters(1, 100, {1, 2, 3})
                                         << QList<QByteArray>{hex("01 10 00"), hex("64 00 03 C1 D7")} << 8;
        QTest::newRow("exception to a block") << RequestFrame::writeMultipleRegisters(1, 100, {1, 2, 3})
                                              << QList<QByteArray>{hex("01 90 02 CD C1")} << 5;
        // Nothing in the head tells this reply's length, so the threshold stays where it was and
        // the bytes are left in the buffer.
        QTest::newRow("a function no rule frames") << twoRegisters << QList<QByteArray>{hex("01 2B 0E 01 02")} << 0;
    }

    void replyTakenOnceWhole()
    {
        QFETCH(RequestFrame, request);
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, wholeLength);
        FakeCommPort port;
        RtuExchange link(port);
        // Set up before the send so that no event is missed. The loop below plays the part of the
        // window that would handle onComm.
        QSignalSpy events(&port, &CommPort::onComm);
        QVERIFY(link.sendRequest(request, RtuExchange::OpenFirst::Yes));
        QByteArray sent;
        std::optional<RegisterReply> taken;
        for (const QByteArray &piece : pieces) {
            // A reply taken before the last piece would have been cut short, so nothing may be
            // taken while pieces remain.
            QVERIFY(!taken);
            port.deliver(piece);
            sent += piece;
            QCoreApplication::processEvents();
            while (!events.isEmpty()) {
                const int event = events.takeFirst().first().toInt();
                // An answer that is not yet whole leaves its bytes in the buffer and the threshold
                // set for what is still awaited, checked in the other branch.
                if (link.answerWhole(event)) {
                    taken = link.takeReply(event);
                    // Whole by length must also mean accepted: the CRC in these rows is correct,
                    // so takeReply may not come back empty.
                    QVERIFY(taken);
                } else {
                    // Never more than the reply can be: what the head says, or the head itself.
                    QCOMPARE(port.rThreshold(), sent.size() < ReplyFraming::HeadLength || wholeLength == 0
                                                    ? ReplyFraming::HeadLength
                                                    : wholeLength);
                }
                // Runs what handling the event may have queued, so that the loop sees a further
                // event before the next piece arrives.
                QCoreApplication::processEvents();
            }
        }
        if (wholeLength == 0) {
            QVERIFY(!taken);
            QCOMPARE(port.waitingInput(), sent); // what the answer's time will end with
            return;
        }
        QVERIFY(taken);
        QCOMPARE(taken->bytes(), sent);
        QCOMPARE(sent.size(), wholeLength);
        // Only the length is judged here, because the exception rows are whole replies too but do
        // not count as Valid.
        QVERIFY(ReplyVerdict::of(request, taken->bytes()).kind != ReplyVerdict::Kind::WrongLength);
    }

    void headLengths_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("length"); // 0: none
        QTest::newRow("two bytes") << hex("01 03") << 0;
        QTest::newRow("exception") << hex("01 81 01") << 5;
        QTest::newRow("exception of 0F") << hex("01 8F 02") << 5;
        QTest::newRow("coils") << hex("01 01 01") << 6;
        // The byte count FA is 250, and 250 + 5 = 255. It has its top bit set, so it must be read
        // as unsigned.
        QTest::newRow("inputs") << hex("01 02 FA") << 255;
        QTest::newRow("holding") << hex("01 03 20") << 37;
        QTest::newRow("input registers") << hex("01 04 02") << 7;
        // The four writes are answered by an echo of fixed length, so the third byte must not
        // enter into the result.
        for (const char *function : {"05", "06", "0F", "10"})
            QTest::addRow("echo %s", function) << hex((QByteArray("01 ") + function + " 00").constData()) << 8;
        QTest::newRow("unknown function") << hex("01 2B 0E") << 0;
    }

    void headLengths()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, length);
        // 0 can stand for no length because the shortest whole reply, an exception, has 5 bytes.
        QCOMPARE(ReplyFraming::wholeLength(head).value_or(0), length);
    }

    // The echo of a write must repeat what was written; the reads are judged as before.
    void verdictsOfWrites_data()
    {
        using enum ReplyVerdict::Kind;
        QTest::addColumn<RequestFrame>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<ReplyVerdict::Kind>("kind");
        const RequestFrame coil(Frames::writeSingleCoil(1, 3, true));
        const RequestFrame block = RequestFrame::writeMultipleRegisters(1, 100, {1, 2, 3});
        QTest::newRow("coil echoed") << coil << hex("01 05 00 03 FF 00 7C 3A") << Valid;
        // The CRC is right and the length fits, but coil 4 is not the coil written, so this
        // answers some other request.
        QTest::newRow("another coil echoed") << coil << withCrc(hex("01 05 00 04 FF 00")) << Foreign;
        QTest::newRow("coil echo, CRC wrong") << coil << hex("01 05 00 03 FF 00 7C 3B") << CrcWrong;
        // Five bytes is the length of an exception, but function 05 lacks the top bit that marks
        // one, so this is an echo that lost its end.
        QTest::newRow("coil echo cut short") << coil << hex("01 05 00 03 FF") << WrongLength;
        QTest::newRow("block echoed") << block << hex("01 10 00 64 00 03 C1 D7") << Valid;
        // The echo confirms two registers where three were written. Taking it as Valid would hide
        // a write done in part.
        QTest::newRow("block echo of another count") << block << withCrc(hex("01 10 00 64 00 02")) << Foreign;
        QTest::newRow("block echo from another address") << block << withCrc(hex("02 10 00 64 00 03")) << Foreign;
        QTest::newRow("block refused") << block << hex("01 90 02 CD C1") << Exception;
        QTest::newRow("block, nothing") << block << QByteArray() << NoReply;
        QTest::newRow("coils read") << RequestFrame(Frames::readCoils(1, 0, 16)) << hex("01 01 02 05 80 BB 0C") << Valid;
        // Consistent in itself, with one data byte and a correct CRC, but 16 coils need two. Only
        // the comparison with the request shows it.
        QTest::newRow("coils read, byte count short") << RequestFrame(Frames::readCoils(1, 0, 16)) << withCrc(hex("01 01 01 05"))
                                                      << WrongLength;
    }

    void verdictsOfWrites()
    {
        QFETCH(RequestFrame, request);
        QFETCH(QByteArray, answer);
        QFETCH(ReplyVerdict::Kind, kind);
        // The verdict depends on the request and the bytes alone, so rows can give answers that
        // the link would never have taken as whole.
        QCOMPARE(ReplyVerdict::of(request, answer).kind, kind);
    }
};

QTEST_GUILESS_MAIN(TestLongFrames)
#include "test_longframes.moc"
