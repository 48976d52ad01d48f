// SPDX-License-Identifier: GPL-3.0-or-later
// The Telnet layer of RFC 2217 and the MBAP framing of Modbus TCP, fed as the network cuts
// them: every split of a stream reads as the whole of it does.

#include "link/mbapframing.h"
#include "link/telnetframing.h"
#include "tests/support/bytes.h"

#include <QTest>

namespace {

struct TelnetRead {
    QByteArray data;
    QList<Telnet::Command> commands;
    std::optional<QString> violation;
};

TelnetRead readTelnet(const QByteArray &wire, int cut)
{
    Telnet::Reader reader;
    TelnetRead read;
    for (const QByteArray &part : {wire.left(cut), wire.mid(cut)}) {
        const Telnet::Chunk chunk = reader.read(part);
        read.data += chunk.data;
        read.commands += chunk.commands;
        if (chunk.violation)
            read.violation = chunk.violation;
    }
    return read;
}

} // namespace

class TestNetFraming : public QObject
{
    Q_OBJECT

private slots:
    void telnetDataIsEscaped()
    {
        QCOMPARE(Telnet::escaped(hex("01 FF 02 FF FF")), hex("01 FF FF 02 FF FF FF FF"));
        QCOMPARE(Telnet::setBaudRate(115200), hex("FF FA 2C 01 00 01 C2 00 FF F0"));
        // A rate whose bytes hold 0xFF is escaped inside the subnegotiation too.
        QCOMPARE(Telnet::setBaudRate(0x0000FFFF), hex("FF FA 2C 01 00 00 FF FF FF FF FF F0"));
    }

    // Data, negotiations and a COM port answer with an escaped 0xFF in its value, cut at
    // every byte: the same data and commands however it came.
    void telnetReadsWhateverTheCut()
    {
        const QByteArray wire = hex("01 FF FF 02 FF FB 00 03 FF FD 2C FF FA 2C 65 00 00 FF FF FF F0 04 FF F1 05");
        for (int cut = 0; cut <= wire.size(); ++cut) {
            const TelnetRead read = readTelnet(wire, cut);
            QCOMPARE(read.data, hex("01 FF 02 03 04 05"));
            QVERIFY(!read.violation);
            QCOMPARE(read.commands.size(), 3);
            QCOMPARE(read.commands.at(0).verb, Telnet::Will);
            QCOMPARE(read.commands.at(0).option, Telnet::Binary);
            QCOMPARE(read.commands.at(1).verb, Telnet::Do);
            QCOMPARE(read.commands.at(1).option, Telnet::ComPortOption);
            QCOMPARE(read.commands.at(2).verb, Telnet::Sb);
            QCOMPARE(read.commands.at(2).option, Telnet::ComPortOption);
            QCOMPARE(read.commands.at(2).value, hex("65 00 00 FF"));
        }
    }

    // A 0xFF the server did not escape leaves nothing after it to trust.
    void telnetLoneIacBreaksTheStream_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("in the data") << hex("01 02 FF 03 04") << hex("01 02");
        QTest::newRow("in a subnegotiation") << hex("01 FF FA 2C 65 FF 03 FF F0 04") << hex("01");
    }

    void telnetLoneIacBreaksTheStream()
    {
        QFETCH(QByteArray, wire);
        QFETCH(QByteArray, before);
        Telnet::Reader reader;
        const Telnet::Chunk chunk = reader.read(wire);
        QVERIFY(chunk.violation);
        QCOMPARE(chunk.data, before);
        QVERIFY(reader.read(hex("05 06")).data.isEmpty());
    }

    // An overlong subnegotiation of another option is read to its end and dropped.
    void telnetOverlongSubnegotiationIsDropped()
    {
        Telnet::Reader reader;
        const QByteArray wire = hex("FF FA 18") + QByteArray(Telnet::Reader::LongestValue + 10, 'x') + hex("FF F0 07");
        const Telnet::Chunk chunk = reader.read(wire);
        QVERIFY(chunk.commands.isEmpty());
        QCOMPARE(chunk.data, hex("07"));
        QVERIFY(!reader.midCommand());
    }

    void mbapCarriesAnRtuFrame()
    {
        const std::optional<Mbap::Frame> frame = Mbap::fromRtu(withCrc(hex("06 03 00 00 00 10")), 0x1234);
        QVERIFY(frame);
        QCOMPARE(Mbap::wire(*frame), hex("12 34 00 00 00 06 06 03 00 00 00 10"));
        QCOMPARE(frame->rtu(), withCrc(hex("06 03 00 00 00 10")));
        // An address and a CRC with no function, and more than 256 bytes, have no MBAP frame.
        QVERIFY(!Mbap::fromRtu(hex("06 00 00"), 1));
        QVERIFY(Mbap::fromRtu(QByteArray(256, 1), 1));
        QVERIFY(!Mbap::fromRtu(QByteArray(257, 1), 1));
    }

    // Two frames back to back, cut at every byte.
    void mbapReadsWhateverTheCut()
    {
        const QByteArray wire = hex("00 07 00 00 00 05 06 03 02 00 65 00 08 00 00 00 03 07 83 0B");
        for (int cut = 0; cut <= wire.size(); ++cut) {
            Mbap::Reader reader;
            QList<Mbap::Frame> frames = reader.read(wire.left(cut)).frames;
            const bool betweenFrames = cut == 0 || cut == 11 || cut == wire.size();
            QCOMPARE(reader.midFrame(), !betweenFrames);
            const Mbap::Reader::Chunk rest = reader.read(wire.mid(cut));
            QVERIFY(!rest.violation);
            frames += rest.frames;
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames.at(0).transaction, quint16(7));
            QCOMPARE(frames.at(0).unit, quint8(6));
            QCOMPARE(frames.at(0).pdu, hex("03 02 00 65"));
            QCOMPARE(frames.at(0).header, hex("00 07 00 00 00 05 06"));
            QCOMPARE(frames.at(1).rtu(), withCrc(hex("07 83 0B")));
            QVERIFY(!reader.midFrame());
        }
    }

    // The length is judged from the header alone, before what it announces is awaited.
    void mbapRefusesABadHeader_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("length 0") << hex("00 01 00 00 00 00");
        QTest::newRow("length 1") << hex("00 01 00 00 00 01");
        QTest::newRow("length 255") << hex("00 01 00 00 00 FF");
        QTest::newRow("length 65535") << hex("00 01 00 00 FF FF");
        QTest::newRow("another protocol") << hex("00 01 00 01 00 05");
    }

    void mbapRefusesABadHeader()
    {
        QFETCH(QByteArray, header);
        Mbap::Reader reader;
        const Mbap::Reader::Chunk chunk = reader.read(header);
        QVERIFY(chunk.violation);
        QVERIFY(chunk.frames.isEmpty());
        QVERIFY(!reader.midFrame());
        // Nothing after it is read, however well formed.
        QVERIFY(reader.read(hex("00 02 00 00 00 03 01 03 00")).frames.isEmpty());
    }

    void mbapLongestFrameIsRead()
    {
        Mbap::Reader reader;
        const QByteArray pdu(Mbap::LongestLength - 1, 3);
        const Mbap::Reader::Chunk chunk = reader.read(hex("00 01 00 00 00 FE 01") + pdu);
        QVERIFY(!chunk.violation);
        QCOMPARE(chunk.frames.size(), 1);
        QCOMPARE(chunk.frames.first().pdu, pdu);
    }
};

QTEST_GUILESS_MAIN(TestNetFraming)
#include "test_netframing.moc"
