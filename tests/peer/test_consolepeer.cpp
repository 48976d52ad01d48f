// SPDX-License-Identifier: GPL-3.0-or-later
// The register console on the real serial port against a Modbus implementation nobody here
// wrote: the functions the simulated modules do not serve (01, 0F, 10), and the others once
// more.

#include "console/consolefunction.h"
#include "link/serialportfactory.h"
#include "tests/console/consolefixture.h"
#include "tests/peer/peerline.h"
#include "tests/support/fakeprompt.h"

#include <QTest>

namespace {

const QString ModbusPeer = QStringLiteral("modbus_peer.py");
constexpr int IoTimeoutMs = int(std::chrono::milliseconds(PeerLine::Deadline).count());

// The console on port 1, which opens the tool's end of the peer line.
struct ConsoleOnPeer {
    explicit ConsoleOnPeer(const PeerLine &line)
        : ports({{1, line.toolDevice()}})
    {
    }

    // Sends what is typed and says whether the peer's reply was as it should be.
    [[nodiscard]] bool exchange(quint8 function, const QString &first, const QString &count, const QString &values = {})
    {
        drive.type(QStringLiteral("1"), function, first, count, values);
        if (!drive.send(IoTimeoutMs))
            return false;
        const bool writes = ConsoleFunction::of(function).writes;
        return drive.outcome().startsWith(writes ? QStringLiteral("写入成功") : QStringLiteral("应答正确")) && prompt.errors.isEmpty();
    }

    [[nodiscard]] QString failure() const { return drive.outcome() + u' ' + prompt.errors.join(u' '); }

    const SerialPortFactory ports;
    FakePrompt prompt;
    RegisterConsole console{ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600")};
    ConsoleDriver drive{console};
};

} // namespace

class TestConsolePeer : public QObject
{
    Q_OBJECT

private slots:
    void writtenThenReadBack()
    {
        PeerLine line;
        QVERIFY2(line.open() && line.startPeer(ModbusPeer, {line.peerDevice()}), qPrintable(line.error()));
        ConsoleOnPeer tool(line);

        // Coils forced as a block, and one on its own, then read.
        QVERIFY2(tool.exchange(0x0F, QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("1 0 1 1 0 0 0 0 0 1")),
                 qPrintable(tool.failure()));
        QVERIFY2(tool.exchange(0x05, QStringLiteral("17"), {}, QStringLiteral("1")), qPrintable(tool.failure()));
        QVERIFY2(tool.exchange(0x01, QStringLiteral("4"), QStringLiteral("14")), qPrintable(tool.failure()));
        QCOMPARE(tool.drive.table(), tableRows(4, {0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1}));

        // Registers written as a block, one of them again on its own, then read.
        QVERIFY2(tool.exchange(0x10, QStringLiteral("40"), QStringLiteral("4"), QStringLiteral("1 0xFFFF 0b1010 -2")),
                 qPrintable(tool.failure()));
        QVERIFY2(tool.exchange(0x06, QStringLiteral("42"), {}, QStringLiteral("7")), qPrintable(tool.failure()));
        QVERIFY2(tool.exchange(0x03, QStringLiteral("39"), QStringLiteral("6")), qPrintable(tool.failure()));
        QCOMPARE(tool.drive.table(), tableRows(39, {0, 1, 65535, 7, 65534, 0}));

        // 1.5 as a float, its high word first.
        QVERIFY2(tool.exchange(0x10, QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("0x3FC0 0")),
                 qPrintable(tool.failure()));
        QVERIFY2(tool.exchange(0x03, QStringLiteral("50"), QStringLiteral("2")), qPrintable(tool.failure()));
        tool.drive.view(QStringLiteral("32 位浮点（高字在前）"));
        QCOMPARE(tool.drive.table(), QStringList{"50～51=1.5"});
    }

    void readsAndRefusals()
    {
        PeerLine line;
        QVERIFY2(line.open() && line.startPeer(ModbusPeer, {line.peerDevice()}), qPrintable(line.error()));
        ConsoleOnPeer tool(line);

        QVERIFY2(tool.exchange(0x02, QStringLiteral("0"), QStringLiteral("7")), qPrintable(tool.failure()));
        QCOMPARE(tool.drive.table(), tableRows(0, {1, 0, 0, 1, 0, 0, 1}));
        QVERIFY2(tool.exchange(0x04, QStringLiteral("3"), QStringLiteral("2")), qPrintable(tool.failure()));
        QCOMPARE(tool.drive.table(), tableRows(3, {1003, 1004}));
        QVERIFY2(tool.exchange(0x03, QStringLiteral("0"), QStringLiteral("5")), qPrintable(tool.failure()));
        QCOMPARE(tool.drive.table(), tableRows(0, {0x514C, 0x4958, 0x2D32, 0x3131, 0x3752}));

        // Past the end of its holding registers: its exception, framed at five bytes.
        QVERIFY(!tool.exchange(0x03, QStringLiteral("99"), QStringLiteral("2")));
        QCOMPARE(tool.drive.outcome(), QStringLiteral("异常应答：02 非法数据地址"));
        QCOMPARE(tool.drive.received(), QStringLiteral("01 83 02 C0 F1"));
        QVERIFY(tool.drive.table().isEmpty());
    }
};

QTEST_MAIN(TestConsolePeer)
#include "test_consolepeer.moc"
