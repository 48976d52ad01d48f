// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/framesummary.h"
#include "tests/support/bytes.h"

#include <QTest>

using Direction = TrafficFrame::Direction;

// What a technician reads beside each frame: the tool's own requests and what modules
// answer, complete or not.
class TestFrameSummary : public QObject
{
    Q_OBJECT

private slots:
    // The direction column decides how a frame is read: after 01 02 a request carries a start and
    // a count, while a reply carries a byte count and the data. A coil write looks the same both
    // ways, so only the direction makes it an echo.
    void describe_data()
    {
        QTest::addColumn<Direction>("direction");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("summary");
        const Direction sent = Direction::Sent;
        const Direction received = Direction::Received;

        // Start 0 and count 0x0010 = 16 give the range 0～15: the last number is start + count - 1.
        QTest::newRow("search") << sent << hex("01 03 00 00 00 10 44 06") << "地址 1，读保持寄存器 0～15（16 个）";
        QTest::newRow("16 inputs") << sent << hex("01 02 00 00 00 10 79 C6") << "地址 1，读离散输入 0～15（16 个）";
        QTest::newRow("8 inputs") << sent << hex("01 02 00 00 00 08 79 CC") << "地址 1，读离散输入 0～7（8 个）";
        QTest::newRow("input registers") << sent << hex("01 04 00 00 00 08 F1 CC") << "地址 1，读输入寄存器 0～7（8 个）";
        QTest::newRow("range registers") << sent << hex("01 03 00 10 00 04 45 CC") << "地址 1，读保持寄存器 16～19（4 个）";
        QTest::newRow("one register") << sent << withCrc(hex("01 04 00 05 00 01")) << "地址 1，读输入寄存器 5（1 个）";
        QTest::newRow("coil 15 on") << sent << hex("01 05 00 0F FF 00 BC 39") << "地址 1，写线圈 15 = ON";
        QTest::newRow("coil 0 off") << sent << hex("01 05 00 00 00 00 CD CA") << "地址 1，写线圈 0 = OFF";
        // 0x1234 is neither FF00 (on) nor 0000 (off), so the value is shown raw instead of being
        // taken for either.
        QTest::newRow("coil value not on or off") << sent << withCrc(hex("01 05 00 02 12 34"))
                                                  << "地址 1，写线圈 2，无效的值 0x1234";
        QTest::newRow("address and rate") << sent << hex("01 06 00 00 05 06 0A 98") << "地址 1，写寄存器 0 = 1286（0x0506）";
        QTest::newRow("register 11") << sent << hex("03 06 00 0B 00 40 F8 1A") << "地址 3，写寄存器 11 = 64（0x0040）";
        QTest::newRow("output value") << sent << hex("01 06 00 14 FF 00 88 3E") << "地址 1，写寄存器 20 = 65280（0xFF00）";
        QTest::newRow("broadcast") << sent << withCrc(hex("00 06 00 00 05 06")) << "广播，写寄存器 0 = 1286（0x0506）";
        // Function 03 in five bytes must not be reported as a read request cut short of its 8
        // bytes.
        QTest::newRow("zTOR") << sent << hex("05 03 F0 00 F8") << "地址 5，zTOR 查询";
        QTest::newRow("coils") << sent << withCrc(hex("01 01 00 10 00 20")) << "地址 1，读线圈 16～47（32 个）";
        // Bits count from the lowest of the first data byte, starting at coil 10: 09 sets bits 0
        // and 3, coils 10 and 13; 02 in the second byte sets bit 9, coil 19.
        QTest::newRow("coils forced") << sent << withCrc(hex("01 0F 00 0A 00 0A 02 09 02"))
                                      << "地址 1，写线圈 10～19（10 个），为 1：10、13、19";
        QTest::newRow("coils cleared") << sent << withCrc(hex("11 0F 00 00 00 03 01 00")) << "地址 17，写线圈 0～2（3 个），全为 0";
        QTest::newRow("register block") << sent << withCrc(hex("01 10 00 64 00 03 06 00 01 FF FF 12 34"))
                                        << "地址 1，写寄存器 100～102（3 个）：1 65535 4660";
        QTest::newRow("register block broadcast") << sent << withCrc(hex("00 10 00 00 00 01 02 00 07"))
                                                  << "广播，写寄存器 0（1 个）：7";
        // The byte count 06 has arrived, so the full length is known: 7 bytes of head + 6 of data
        // + 2 of CRC = 15.
        QTest::newRow("register block cut short") << sent << hex("01 10 00 64 00 03 06 00 01")
                                                  << "地址 1，请求不完整：应为 15 字节，收到 9 字节";
        // Here the byte count itself is missing, so the expected length is just the head and the
        // CRC, 7 + 2 = 9.
        QTest::newRow("register block head cut short") << sent << hex("01 10 00 64 00")
                                                       << "地址 1，请求不完整：应为 9 字节，收到 5 字节";
        QTest::newRow("other function") << sent << withCrc(hex("01 11 00 00 00 00")) << "地址 1，功能码 17";
        QTest::newRow("request too short") << sent << hex("01 03 00 00") << "地址 1，请求不完整：应为 8 字节，收到 4 字节";

        // A reply does not say where its range starts, so bits are numbered from 0: 05 gives 0 and
        // 2, 80 in the second byte gives 15.
        QTest::newRow("16 input states") << received << hex("01 02 02 05 80 BB 48") << "地址 1，离散输入 16 位，为 1：0、2、15";
        QTest::newRow("8 input states") << received << hex("01 02 01 05 61 8B") << "地址 1，离散输入 8 位，为 1：0、2";
        QTest::newRow("no input set") << received << withCrc(hex("01 02 02 00 00")) << "地址 1，离散输入 16 位，全为 0";
        QTest::newRow("range registers") << received << hex("01 03 08 00 00 00 01 00 04 00 03 A9 D7")
                                         << "地址 1，保持寄存器 4 个：0 1 4 3";
        // The model name arrives as register values, two characters each with the high byte first:
        // "QL" is 0x514C = 20812. The 24 stands in register 12.
        QTest::newRow("search reply") << received << searchReply(1, "QLIX-2117R", 24)
                                      << "地址 1，保持寄存器 16 个：20812 18776 11570 12593 14162 0 0 0 0 0 0 0 24 0 0 0";
        // Registers are shown unsigned: FF 38 is 65336, not -200.
        QTest::newRow("input registers") << received << withCrc(hex("07 04 04 00 FA FF 38"))
                                         << "地址 7，输入寄存器 2 个：250 65336";
        QTest::newRow("coil states") << received << withCrc(hex("01 01 01 81")) << "地址 1，线圈 8 位，为 1：0、7";
        // The echo of a block write holds the start and the count but no data, so no values are
        // listed.
        QTest::newRow("coils forced echo") << received << withCrc(hex("01 0F 00 0A 00 0A")) << "地址 1，回显：写线圈 10～19（10 个）";
        QTest::newRow("register block echo") << received << withCrc(hex("01 10 00 64 00 03"))
                                             << "地址 1，回显：写寄存器 100～102（3 个）";
        QTest::newRow("coil echo") << received << hex("01 05 00 00 FF 00 8C 3A") << "地址 1，回显：写线圈 0 = ON";
        QTest::newRow("register echo") << received << hex("01 06 00 0C 00 18 49 C3") << "地址 1，回显：写寄存器 12 = 24（0x0018）";
        // An exception reply sets the high bit of the function code: 0x81 stands for function 1,
        // 0x90 below for 16.
        QTest::newRow("exception 01") << received << withCrc(hex("01 81 01")) << "地址 1，异常应答（功能码 1）：01 非法功能";
        QTest::newRow("exception 02") << received << withCrc(hex("01 83 02")) << "地址 1，异常应答（功能码 3）：02 非法数据地址";
        QTest::newRow("exception 03") << received << withCrc(hex("02 86 03")) << "地址 2，异常应答（功能码 6）：03 非法数据值";
        QTest::newRow("exception 04") << received << withCrc(hex("01 84 04")) << "地址 1，异常应答（功能码 4）：04 从站设备故障";
        QTest::newRow("exception 06") << received << withCrc(hex("01 90 06")) << "地址 1，异常应答（功能码 16）：06 从站设备忙";
        QTest::newRow("unknown exception") << received << withCrc(hex("01 83 07")) << "地址 1，异常应答（功能码 3）：07 未知异常码";
        QTest::newRow("other function") << received << withCrc(hex("01 2B 0E")) << "地址 1，功能码 43";

        // 16 registers take 32 data bytes; with 3 before them and 2 of CRC that makes 37.
        QTest::newRow("reply cut short") << received << searchReply(1, "QLIX-2117R", 24).left(20)
                                         << "地址 1，保持寄存器应答不完整：应为 37 字节，收到 20 字节";
        QTest::newRow("echo cut short") << received << hex("01 05 00 00 FF") << "地址 1，回显不完整：应为 8 字节，收到 5 字节";
        QTest::newRow("exception cut short") << received << hex("01 83 02") << "地址 1，异常应答不完整：应为 5 字节，收到 3 字节";
        // Byte count 2 makes the frame 7 bytes long; the eighth is counted as extra and the reply
        // is still decoded.
        QTest::newRow("stray byte") << received << hex("01 02 02 05 80 BB 48 00") << "地址 1，离散输入 16 位，为 1：0、2、15，多 1 字节";
        QTest::newRow("two bytes") << received << hex("01 03") << "只有 2 字节，无法解析";
        QTest::newRow("one byte") << sent << hex("FF") << "只有 1 字节，无法解析";
    }

    void describe()
    {
        QFETCH(Direction, direction);
        QFETCH(QByteArray, frame);
        QFETCH(QString, summary);
        QCOMPARE(FrameSummary::describe(direction, frame), summary);
    }
};

QTEST_GUILESS_MAIN(TestFrameSummary)
#include "test_framesummary.moc"
