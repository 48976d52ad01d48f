// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/baudcodes.h"
#include "link/crc.h"
#include "link/frames.h"
#include "link/rtuexchange.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>

// Checks the building and checking of eight-byte Modbus RTU requests, the exchange that sends
// them, and the baud rate tables. Request rows pass from Frames through RtuExchange into a
// FakeCommPort, which records the bytes written; reply rows go the other way, delivered into the
// fake's buffer and taken out by takeReply. A port must be open before a request can go out, so
// tests either open it themselves or pass OpenFirst::Yes. Each test builds its own port and link,
// so no state carries from one row to the next.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue()
    {
        const QByteArray digits("123456789");
        const auto *data = reinterpret_cast<const quint8 *>(digits.constData());
        // The standard check value of this CRC for the nine digits. It pins the algorithm apart
        // from any frame, so a failure here explains failures in the frame rows.
        QCOMPARE(crc16Modbus({data, size_t(digits.size())}), quint16(0x4B37));
    }

    void requestFrames_data()
    {
        QTest::addColumn<EightByteRequest>("request");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("search address 1") << Frames::readHoldingRegisters(1, 0, 16) << hex("01 03 00 00 00 10 44 06");
        // CRC 0xC679: the high byte has its top bit set and must go out as C6.
        QTest::newRow("16 inputs") << Frames::readDiscreteInputs(1, 0, 16) << hex("01 02 00 00 00 10 79 C6");
        QTest::newRow("8 inputs") << Frames::readDiscreteInputs(1, 0, 8) << hex("01 02 00 00 00 08 79 CC");
        QTest::newRow("input registers") << Frames::readInputRegisters(1, 0, 8) << hex("01 04 00 00 00 08 F1 CC");
        // A coil's state travels as a whole word, FF 00 for on and 00 00 for off; addresses and
        // values go high byte first, the CRC low byte first.
        QTest::newRow("coil 0 on") << Frames::writeSingleCoil(1, 0, true) << hex("01 05 00 00 FF 00 8C 3A");
        QTest::newRow("coil 0 off") << Frames::writeSingleCoil(1, 0, false) << hex("01 05 00 00 00 00 CD CA");
        QTest::newRow("coil 15 on") << Frames::writeSingleCoil(1, 15, true) << hex("01 05 00 0F FF 00 BC 39");
        QTest::newRow("register 0") << Frames::writeSingleRegister(1, 0, 0x0506) << hex("01 06 00 00 05 06 0A 98");
        QTest::newRow("register 12") << Frames::writeSingleRegister(1, 12, 0x18) << hex("01 06 00 0C 00 18 49 C3");
        QTest::newRow("register 11") << Frames::writeSingleRegister(3, 11, 64) << hex("03 06 00 0B 00 40 F8 1A");
    }

    void requestFrames()
    {
        QFETCH(EightByteRequest, request);
        QFETCH(QByteArray, expected);
        FakeCommPort port;
        RtuExchange link(port);
        QVERIFY(link.sendRequest(request, RtuExchange::OpenFirst::Yes));
        QCOMPARE(link.lastRequest(), expected);
        // The frame must leave in a single write, since a pause between two parts could end an RTU
        // frame early.
        QCOMPARE(port.writes.size(), 1);
        QCOMPARE(port.writes.first().bytes, expected);
    }

    void sendRequestOrder()
    {
        FakeCommPort port;
        RtuExchange link(port);
        port.setPortOpen(true);
        // Starts from a threshold of 0, so the value checked at the end can only have been set by
        // the send.
        port.setRThreshold(0);
        port.deliverDuringWrite = hex("AA BB"); // an echo while the frame goes out
        QVERIFY(link.sendRequest(Frames::readHoldingRegisters(1, 0, 16)));
        QCOMPARE(port.writes.size(), 1);
        QCOMPARE(port.inBufferCount(), 0); // emptied after the write
        // The reply to 16 registers: address, function and byte count, 32 data bytes and two of
        // CRC, 3 + 32 + 2 = 37.
        QCOMPARE(port.rThreshold(), 37);
    }

    void sendWithoutOpenLeavesPortClosed()
    {
        FakeCommPort port;
        RtuExchange link(port);
        QSignalSpy failed(&port, &CommPort::portFailed);
        // Without OpenFirst::Yes a closed port is a failure: nothing is opened or written, and the
        // one message names the port.
        QVERIFY(!link.sendRequest(Frames::readHoldingRegisters(1, 0, 16)));
        QVERIFY(!port.portOpen());
        QVERIFY(port.writes.isEmpty());
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(QStringLiteral("COM1")));
    }

    void portThatCannotOpenIsReportedOnce()
    {
        FakeCommPort port;
        port.refuseOpen = QStringLiteral("in use by another program");
        RtuExchange link(port);
        QSignalSpy failed(&port, &CommPort::portFailed);
        QVERIFY(!link.sendRequest(Frames::writeSingleCoil(1, 0, true), RtuExchange::OpenFirst::Yes));
        // A refused open must give one message, not a second one for the write that could not
        // follow.
        QCOMPARE(failed.size(), 1);
        QVERIFY(port.writes.isEmpty());
    }

    void checkReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << hex("01 02 02 05 80 BB 48") << true;
        // Valid although it comes from address 7: takeReply judges the CRC and the length, not who
        // answered.
        QTest::newRow("another address") << hex("07 05 00 00 FF 00 8C 5C") << true;
        QTest::newRow("crc bytes swapped") << hex("01 02 02 05 80 48 BB") << false;
        QTest::newRow("last byte changed") << hex("01 02 02 05 80 BB 49") << false;
        // The CRC of no data is its starting value FFFF, so these two bytes would pass a check of
        // the CRC alone; a minimum length has to refuse them.
        QTest::newRow("two bytes") << hex("FF FF") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // 257 bytes ending in their own correct CRC: too long for a byte-wide length.
        QByteArray tooLong(255, '\x11');
        const quint16 crc = crc16Modbus({reinterpret_cast<const quint8 *>(tooLong.constData()), 255});
        tooLong.append(char(crc & 0xFF)).append(char(crc >> 8));
        QTest::newRow("257 bytes") << tooLong << false;
        // Cut to 254 data bytes, the frame needs a CRC of its own; with it the length is 256, the
        // longest accepted.
        QByteArray longest = tooLong.left(254);
        const quint16 crc2 = crc16Modbus({reinterpret_cast<const quint8 *>(longest.constData()), 254});
        longest.append(char(crc2 & 0xFF)).append(char(crc2 >> 8));
        QTest::newRow("256 bytes") << longest << true;
    }

    void checkReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, valid);
        FakeCommPort port;
        // Room for the 257-byte row, so that it is refused for its length and not because the
        // buffer cut it.
        port.setInBufferSize(1024);
        port.setPortOpen(true);
        port.deliver(reply);
        RtuExchange link(port);
        const std::optional<RegisterReply> checked = link.takeReply(CommPort::ReceiveEvent);
        QCOMPARE(checked.has_value(), valid);
        if (checked)
            QCOMPARE(checked->bytes(), reply);
        // The buffer is emptied for refused replies too, so their bytes cannot run into the next
        // answer.
        QCOMPARE(port.inBufferCount(), 0);
    }

    void checkReplyIgnoresOtherEvents()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        port.deliver(hex("01 02 02 05 80 BB 48"));
        RtuExchange link(port);
        QVERIFY(!link.takeReply(1).has_value());
        QCOMPARE(port.inBufferCount(), 7); // nothing taken
    }

    void baudCodes_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("zero");
        // The same rate has different codes in the two registers, and 28800 has one only in the
        // first. The mark for none is -1 because 0 is a real code, that of 1200.
        QTest::addColumn<int>("twelve"); // -1: none
        QTest::newRow("1200") << "1200" << 3 << 0;
        QTest::newRow("9600") << "9600" << 6 << 24;
        QTest::newRow("28800") << "28800" << 8 << -1;
        QTest::newRow("38400") << "38400" << 9 << 40;
        QTest::newRow("115200") << "115200" << 11 << 56;
        // The trailing space makes this text no listed rate: the lookup does not trim.
        QTest::newRow("typed") << "9600 " << -1 << -1;
    }

    void baudCodes()
    {
        QFETCH(QString, rate);
        QFETCH(int, zero);
        QFETCH(int, twelve);
        QCOMPARE(BaudCode::codeInAddressRegister(rate) ? int(*BaudCode::codeInAddressRegister(rate)) : -1, zero);
        QCOMPARE(BaudCode::codeInRateRegister(rate) ? int(*BaudCode::codeInRateRegister(rate)) : -1, twelve);
        // 0xC7 sets the bits outside 0x38, where the code sits. For 9600, 24 | 0xC7 is 0xDF, and
        // 0xDF & 0x38 gives 24 again.
        if (twelve >= 0)
            QCOMPARE(BaudCode::rateFromRegisterTwelve(quint8(twelve | 0xC7)), rate); // other bits ignored
    }

    void rateLists()
    {
        QCOMPARE(BaudCode::eightRates(),
                 QStringList({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
        QCOMPARE(BaudCode::nineRates().size(), 9);
        // 28800 is the rate the list of eight lacks; it stands in order between 19200 and 38400.
        QCOMPARE(BaudCode::nineRates().at(5), QStringLiteral("28800"));
        QCOMPARE(BaudCode::settingsText("9600"), QStringLiteral("9600,n,8,1"));
        QCOMPARE(BaudCode::baudOfSettings("19200,n,8,1"), 19200);
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "test_frames.moc"
