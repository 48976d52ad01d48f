// SPDX-License-Identifier: GPL-3.0-or-later
// What the bytes that came back for a read are judged to be, once per read.

#include "link/replyverdict.h"
#include "tests/support/bytes.h"

#include <QTest>

// Judges a set of answers against one fixed request, eight input registers from address 1,
// starting at 0. The rows vary one property of the right reply at a time, such as its length,
// checksum, address or function, so each verdict can be traced to a single cause.
Q_DECLARE_METATYPE(ReplyVerdict::Kind)

class TestReplyVerdict : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        using enum ReplyVerdict::Kind;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReplyVerdict::Kind>("kind");
        QTest::addColumn<int>("exceptionCode");
        // The right reply: byte count 0x10 for 8 registers of two bytes, and 3 + 16 + 2 = 21 bytes
        // in all.
        const QByteArray zeros = hex("01 04 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 55 2C");
        QTest::newRow("nothing") << QByteArray() << NoReply << 0;
        QTest::newRow("the reply") << zeros << Valid << 0;
        QByteArray flipped = zeros;
        // Index 7 lies in the data, behind the three head bytes, and the CRC is left as it was.
        flipped[7] = '\x01';
        QTest::newRow("a data bit flipped") << flipped << CrcWrong << 0;
        QTest::newRow("cut short") << zeros.left(20) << WrongLength << 0;
        QTest::newRow("one byte too many") << zeros + hex("00") << WrongLength << 0;
        QTest::newRow("byte count 15, CRC right")
            << hex("01 04 0F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 6D 1A") << WrongLength << 0;
        QTest::newRow("exception 02") << hex("01 84 02 C2 C1") << Exception << 2;
        // The code 02 in a foreign exception is not passed on: exceptionCode stays 0.
        QTest::newRow("exception of another address") << hex("02 84 02 32 C1") << Foreign << 0;
        QTest::newRow("another address")
            << hex("02 04 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 11 68") << Foreign << 0;
        // The CRC is right, but function 03 answers a request made with 04.
        QTest::newRow("another function")
            << hex("01 03 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 E4 59") << Foreign << 0;
    }

    void verdicts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ReplyVerdict::Kind, kind);
        QFETCH(int, exceptionCode);
        const ReplyVerdict verdict = ReplyVerdict::of(Frames::readInputRegisters(1, 0, 8), bytes);
        QCOMPARE(verdict.kind, kind);
        QCOMPARE(int(verdict.exceptionCode), exceptionCode);
        QCOMPARE(verdict.valid(), kind == ReplyVerdict::Kind::Valid);
    }
};

QTEST_APPLESS_MAIN(TestReplyVerdict)
#include "test_replyverdict.moc"
