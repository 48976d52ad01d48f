// SPDX-License-Identifier: GPL-3.0-or-later
// What the register console sends for what was typed, and what it refuses to send.

#include "console/consolerequest.h"
#include "console/typednumber.h"
#include "tests/support/bytes.h"

#include <QTest>

namespace {

// Builds a request as the window would hand it over: everything typed stays text, and just the
// function is a number. The values default to empty, which suits reads and the rows refused for an
// earlier text.
RequestTexts texts(const char *slave, quint8 function, const char *first, const char *count, const char *values = "")
{
    return {QString::fromUtf8(slave), function, QString::fromUtf8(first), QString::fromUtf8(count), QString::fromUtf8(values)};
}

} // namespace

// Lets the struct be a column of QTest's data tables. The macro has to stand outside any namespace
// and after the full type.
Q_DECLARE_METATYPE(RequestTexts)

class TestConsoleRequest : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number"); // -1000000000000: refused
        // Stands for "no number" in the table. It has thirteen digits, and eleven are already
        // refused, so no accepted text can be mistaken for it.
        constexpr qint64 refused = -1'000'000'000'000;
        QTest::newRow("decimal") << "1234" << qint64(1234);
        QTest::newRow("blanks around") << " 7 " << qint64(7);
        QTest::newRow("negative") << "-32768" << qint64(-32768);
        QTest::newRow("plus") << "+5" << qint64(5);
        QTest::newRow("hex") << "0x1F" << qint64(31);
        QTest::newRow("hex, upper-case X") << "0XffFF" << qint64(0xFFFF);
        QTest::newRow("binary") << "0b101" << qint64(5);
        // Thirty-two ones make 4294967295, which a signed 32-bit integer can't hold, so the parsed
        // number has to be wider than that.
        QTest::newRow("binary, 32 bits") << "0b11111111111111111111111111111111" << qint64(0xFFFFFFFF);
        QTest::newRow("empty") << "" << refused;
        QTest::newRow("hex without digits") << "0x" << refused;
        QTest::newRow("hex digit G") << "0x1G" << refused;
        QTest::newRow("binary digit 2") << "0b102" << refused;
        // A sign goes with decimal digits only, as the rows for -32768 and +5 show.
        QTest::newRow("negative hex") << "-0x10" << refused;
        QTest::newRow("decimal point") << "1.5" << refused;
        // These count as digits in Unicode, so a check with QChar::isDigit alone would let them
        // through.
        QTest::newRow("full-width digits") << "１２" << refused;
        // The number would fit a qint64, so this refusal is a rule of the parser and not an
        // overflow.
        QTest::newRow("eleven digits") << "12345678901" << refused;
    }

    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        // Folding a refusal into the marker number lets one comparison serve both kinds of row: a
        // wrongly accepted text fails here just as a wrongly refused one does.
        QCOMPARE(TypedNumber::parse(text).value_or(-1'000'000'000'000), number);
    }

    void lists()
    {
        // Blanks, tabs, the ASCII comma, the full-width comma and the enumeration comma all
        // separate. Several in a row, as after 0x2, leave no empty item between them. The items
        // are still texts; nothing is parsed yet.
        QCOMPARE(TypedNumber::items(QStringLiteral(" 1, 0x2 ,，0b11、4\t5 ")),
                 QStringList({"1", "0x2", "0b11", "4", "5"}));
        // Separators alone give an empty list, not a list with one empty text.
        QVERIFY(TypedNumber::items(QStringLiteral(" , ")).isEmpty());
    }

    // Each function's frame, without the CRC the send step appends.
    void accepted_data()
    {
        QTest::addColumn<RequestTexts>("typed");
        QTest::addColumn<QByteArray>("frame");
        // The bytes are slave, function, first address and count, the last two with the high byte
        // first: 2000 is 07 D0.
        QTest::newRow("01, 2000 coils") << texts("1", 0x01, "0", "2000") << hex("01 01 00 00 07 D0");
        QTest::newRow("02 at a hex address") << texts("17", 0x02, "0x10", "16") << hex("11 02 00 10 00 10");
        // The highest start for a full read: 65411 + 125 - 1 = 65535, the last address there is.
        QTest::newRow("03, 125 registers") << texts(" 255 ", 0x03, "65411", "125") << hex("FF 03 FF 83 00 7D");
        QTest::newRow("04, the last register") << texts("1", 0x04, "65535", "1") << hex("01 04 FF FF 00 01");
        // A single write doesn't look at the count, so even a word there is accepted. A coil
        // switched on is sent as FF 00.
        QTest::newRow("05 on") << texts("1", 0x05, "3", "ignored", "1") << hex("01 05 00 03 FF 00");
        QTest::newRow("05 off, broadcast") << texts("0", 0x05, "3", "", "0x0") << hex("00 05 00 03 00 00");
        // Negative values go out as 16-bit two's complement: 65536 - 2 = 65534, or FF FE.
        QTest::newRow("06, negative") << texts("2", 0x06, "20", "", "-2") << hex("02 06 00 14 FF FE");
        QTest::newRow("06, binary") << texts("2", 0x06, "20", "", "0b1010") << hex("02 06 00 14 00 0A");
        // Coils are packed eight to a byte, the first in the lowest bit. 1 0 0 1 0 0 0 0 gives 1 +
        // 8 = 09, the remaining 0 1 gives 02, and the 02 before them is the byte count.
        QTest::newRow("0F, a list") << texts("1", 0x0F, "10", "10", "1 0 0 1 0 0 0 0 0 1") << hex("01 0F 00 0A 00 0A 02 09 02");
        // One value is repeated for the whole count: nine ones fill FF and leave one bit for 01.
        QTest::newRow("0F, one value for all") << texts("1", 0x0F, "0", "9", "1") << hex("01 0F 00 00 00 09 02 FF 01");
        QTest::newRow("10, a list") << texts("1", 0x10, "100", "3", "1, 0xFFFF, 4660") << hex("01 10 00 64 00 03 06 00 01 FF FF 12 34");
        QTest::newRow("10, one value for all, broadcast") << texts("0", 0x10, "0", "2", "7") << hex("00 10 00 00 00 02 04 00 07 00 07");
        // The longest register write: 123 registers take 246 bytes, so the byte count is F6.
        QTest::newRow("10, 123 registers") << texts("1", 0x10, "0", "123", "0")
                                           << hex("01 10 00 00 00 7B F6") + QByteArray(246, '\0');
    }

    void accepted()
    {
        QFETCH(RequestTexts, typed);
        QFETCH(QByteArray, frame);
        const auto checked = ConsoleRequest::check(typed);
        // Shows the refusal itself as the failure and returns, since std::get on the other
        // alternative would throw.
        if (const QString *refusal = std::get_if<QString>(&checked))
            QFAIL(qPrintable(*refusal));
        QCOMPARE(std::get<ConsoleRequest>(checked).frame().bytes(), frame);
    }

    // One message for the first text that is wrong, saying what is accepted there.
    void refused_data()
    {
        QTest::addColumn<RequestTexts>("typed");
        QTest::addColumn<QString>("message");
        // Slave addresses are taken in decimal only, so 0x01 is refused here although a start
        // address may be typed in hex.
        const QString slave = QStringLiteral("从站地址“%1”无效：请输入 0 到 255 之间的整数（0 为广播，只用于写）。");
        QTest::newRow("slave 256") << texts("256", 3, "0", "1") << slave.arg("256");
        QTest::newRow("slave in hex") << texts("0x01", 3, "0", "1") << slave.arg("0x01");
        QTest::newRow("slave empty") << texts("", 3, "0", "1") << slave.arg("");
        QTest::newRow("broadcast read") << texts("0", 4, "0", "1")
                                        << "从站地址 0 是广播，没有从站应答：04 读输入寄存器请用 1 到 255 之间的地址。";
        const QString first = QStringLiteral("起始地址“%1”无效：请输入 0 到 65535 之间的数，可写十进制、0x 开头的十六进制或 0b 开头的二进制。");
        QTest::newRow("start 65536") << texts("1", 3, "65536", "1") << first.arg("65536");
        QTest::newRow("start 0x10000") << texts("1", 3, "0x10000", "1") << first.arg("0x10000");
        QTest::newRow("start negative") << texts("1", 3, "-1", "1") << first.arg("-1");
        QTest::newRow("start a word") << texts("1", 3, "abc", "1") << first.arg("abc");
        QTest::newRow("2001 coils") << texts("1", 1, "0", "2001") << "数量“2001”无效：01 读线圈一次为 1 到 2000 个。";
        QTest::newRow("2001 inputs") << texts("1", 2, "0", "2001") << "数量“2001”无效：02 读离散输入一次为 1 到 2000 个。";
        QTest::newRow("126 registers") << texts("1", 3, "0", "126") << "数量“126”无效：03 读保持寄存器一次为 1 到 125 个。";
        QTest::newRow("126 input registers") << texts("1", 4, "0", "126") << "数量“126”无效：04 读输入寄存器一次为 1 到 125 个。";
        // The single value would do for any count, so the count is the one thing wrong in this row
        // and the next.
        QTest::newRow("1969 coils written") << texts("1", 0x0F, "0", "1969", "1") << "数量“1969”无效：0F 写多个线圈一次为 1 到 1968 个。";
        QTest::newRow("124 registers written") << texts("1", 0x10, "0", "124", "1") << "数量“124”无效：10 写多个寄存器一次为 1 到 123 个。";
        QTest::newRow("count 0") << texts("1", 3, "0", "0") << "数量“0”无效：03 读保持寄存器一次为 1 到 125 个。";
        // Start and count are each in range here; only together do they fail, as the last item
        // would be at 65530 + 10 - 1 = 65539.
        QTest::newRow("past 65535") << texts("1", 3, "65530", "10") << "起始地址 65530 起的 10 个超出了地址 65535：请减小起始地址或数量。";
        const QString registerValues =
            QStringLiteral("寄存器的值为 -32768 到 65535 之间的数，可写十进制、0x 开头的十六进制或 0b 开头的二进制，多个值以空格或逗号分隔。");
        QTest::newRow("no value") << texts("1", 6, "0", "", " ") << "写入值为空：" + registerValues;
        QTest::newRow("65536") << texts("1", 6, "0", "", "65536") << "写入值“65536”无效：" + registerValues;
        // The first value is good, so the message has to quote the second one alone, not the whole
        // text.
        QTest::newRow("-32769") << texts("1", 0x10, "0", "2", "1 -32769") << "写入值“-32769”无效：" + registerValues;
        QTest::newRow("hex digit G") << texts("1", 0x10, "0", "2", "0x1G 2") << "写入值“0x1G”无效：" + registerValues;
        QTest::newRow("coil 2") << texts("1", 5, "0", "", "2") << "写入值“2”无效：线圈的值为 0 或 1，多个值以空格或逗号分隔。";
        QTest::newRow("coil ON") << texts("1", 0x0F, "0", "2", "1 ON") << "写入值“ON”无效：线圈的值为 0 或 1，多个值以空格或逗号分隔。";
        QTest::newRow("two values for 06") << texts("1", 6, "0", "", "1 2") << "06 写单个寄存器只写一个值：请只输入 1 个值（现有 2 个）。";
        // A list must hold either one value or as many as the count; three fits neither.
        QTest::newRow("three values for four") << texts("1", 0x10, "0", "4", "1 2 3")
                                               << "写入值有 3 个，数量为 4：请输入 1 个值（写到每个地址）或 4 个值。";
        // A pasted page is cut short in the message.
        QTest::newRow("a long value") << texts("1", 6, "0", "", "0x1234567890123456789012345678")
                                      << "写入值“0x1234567890123456789012…”无效：" + registerValues;
    }

    void refused()
    {
        QFETCH(RequestTexts, typed);
        QFETCH(QString, message);
        const auto checked = ConsoleRequest::check(typed);
        // Checked before the text is taken out, so an accepted request ends the test as a plain
        // failure instead of an exception.
        QVERIFY(std::holds_alternative<QString>(checked));
        QCOMPARE(std::get<QString>(checked), message);
    }
};

// Runs without an application object, as nothing here needs a window or an event loop. No
// translation is installed either, so the messages are compared in Chinese.
QTEST_APPLESS_MAIN(TestConsoleRequest)
#include "test_consolerequest.moc"
