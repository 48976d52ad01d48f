// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/frames.h"
#include "link/linetime.h"
#include "link/rtuexchange.h"
#include "link/serialportfactory.h"
#include "tests/peer/peerline.h"
#include "tests/support/bytes.h"
#include "tests/support/deviceports.h"
#include "tests/support/spiedmessages.h"

#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Drives a serial port and its RTU exchange over a pty pair, with a peer script or a disturbed
// line at the other end, for each driver row. A test opens the PeerLine first, because ToolEnd
// takes the tool's device path from it, and then sends through the link or works the port
// directly. Outcomes come back as signals caught by spies, so the tests run the event loop before
// they judge what was or was not raised. Failure texts are compared whole, which also proves that
// a fault was reported just once.
const QString ModbusPeer = QStringLiteral("modbus_peer.py");
const QString CapturePeer = QStringLiteral("capture_peer.py");
// Waits for I/O, never a measure of speed.
constexpr int IoTimeoutMs = int(std::chrono::milliseconds(PeerLine::Deadline).count());

// The tool's end of a peer line: its port with the link of a window and spies on what
// the port raises.
struct ToolEnd {
    // The body runs after every member has been built, so the spies are already connected when the
    // device is set. The port stays closed here; each test opens it in its own way.
    ToolEnd(const PeerLine &line, DevicePorts::Driver driver)
        : owned(DevicePorts::make(driver))
    {
        port.setDevice(line.toolDevice());
    }

    // Both place markers are filled in one pass, so a percent sign in the device path cannot be
    // taken for a marker. COM1 is fixed because ToolEnd never sets a port number and relies on the
    // port's default.
    [[nodiscard]] QString failure(const QString &reason) const
    {
        return QStringLiteral("COM1 (%1)：%2").arg(port.device(), reason);
    }

    // Declaration order matters: port refers to owned, and the link and spies refer to port.
    // Destruction runs in reverse, so they are gone before the port is deleted.
    std::unique_ptr<DevicePort> owned;
    DevicePort &port = *owned;
    RtuExchange link{port};
    QSignalSpy events{&port, &CommPort::onComm};
    QSignalSpy failures{&port, &CommPort::portFailed};
    QSignalSpy written{&port, &CommPort::outputWritten};

    // Found by object name, so renaming the timer in the port makes this return null. Callers test
    // the pointer before they use it.
    [[nodiscard]] QTimer *watchdog() const { return port.findChild<QTimer *>(QStringLiteral("writeWatchdog")); }
};

} // namespace

// The real serial port, through QSerialPort and through termios, against a Modbus
// implementation nobody here wrote, on a pty pair.
class TestSerialPeer : public QObject
{
    Q_OBJECT

private slots:
    void searchReplyRaisesOneEvent_data() { DevicePorts::addDriverRows(); }

    void searchReplyRaisesOneEvent()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        // The short circuit keeps the peer from being started on a line that failed to open.
        QVERIFY2(line.open() && line.startPeer(ModbusPeer, {line.peerDevice()}), qPrintable(line.error()));
        ToolEnd tool(line, driver);

        QVERIFY(tool.link.sendRequest(Frames::readHoldingRegisters(1, 0, 16), RtuExchange::OpenFirst::Yes));
        // Address 1, function 3, start 0, count 0x0010 = 16, then the CRC with its low byte first.
        QCOMPARE(tool.link.lastRequest(), hex("01 03 00 00 00 10 44 06"));
        // The spy's wait only notices signals raised while it runs. That works because the reply
        // is delivered by the event loop, which does not run between the send and this line.
        QVERIFY2(tool.events.wait(IoTimeoutMs), qPrintable(messages(tool.failures)));
        QCOMPARE(tool.events.size(), 1);
        const std::optional<RegisterReply> first = tool.link.takeReply(tool.events.first().first().toInt());
        QVERIFY(first);
        // Sixteen registers make 32 data bytes, 0x20 in the count byte; with three bytes ahead of
        // them and two of CRC the frame has 37.
        QCOMPARE(first->bytes(), hex("01 03 20"
                                        "51 4C 49 58 2D 32 31 31 37 52"             // registers 0 … 4
                                        "00 00 00 00 00 00 00 00 00 00 00 00 00 00" // 5 … 11
                                        "00 18"                                     // 12
                                        "00 00 00 00 00 00"                         // 13 … 15
                                        "69 D9"));
        // Skips address, function and byte count; five registers then hold two characters each,
        // high byte first.
        QCOMPARE(first->bytes().mid(3, 10), QByteArray("QLIX-2117R"));

        // The next request gets exactly its own reply: nothing of the first was left over
        // and it raised no second event.
        QVERIFY(tool.link.sendRequest(Frames::readHoldingRegisters(1, 12, 1)));
        // Sent without OpenFirst, so this exchange depends on the port the first one left open.
        QVERIFY2(tool.events.wait(IoTimeoutMs), qPrintable(messages(tool.failures)));
        // The spy keeps its earlier entries, so a total of two means one event for each request.
        QCOMPARE(tool.events.size(), 2);
        const std::optional<RegisterReply> second = tool.link.takeReply(tool.events.last().first().toInt());
        QVERIFY(second);
        QCOMPARE(second->bytes(), hex("01 03 02 00 18 B8 4E"));
        QVERIFY2(tool.failures.isEmpty(), qPrintable(messages(tool.failures)));
    }

    void replyShorterThanThresholdRaisesNone_data() { DevicePorts::addDriverRows(); }

    void replyShorterThanThresholdRaisesNone()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open() && line.startPeer(ModbusPeer, {line.peerDevice()}), qPrintable(line.error()));
        ToolEnd tool(line, driver);

        // Fifteen registers answer with 35 bytes; the port waits for the 37 of sixteen.
        // The threshold of sixteen registers on a request for fifteen.
        QVERIFY(tool.link.sendRequest({Frames::readHoldingRegisters(1, 0, 15).header, 37}, RtuExchange::OpenFirst::Yes));
        // Waiting for all 35 bytes (3 + 30 + 2) gives the next checks their meaning: without it,
        // no event could simply mean that the reply had not arrived yet.
        QTRY_COMPARE_WITH_TIMEOUT(tool.port.inBufferCount(), 35, IoTimeoutMs);
        // Gives an event that is already queued the chance to show itself before the count is
        // taken.
        QCoreApplication::processEvents();
        QCOMPARE(tool.events.size(), 0);
        // Nothing has taken the bytes, so input() still yields the whole short reply; 0x1E is 30
        // data bytes.
        QCOMPARE(tool.port.input(), hex("01 03 1E"
                                        "51 4C 49 58 2D 32 31 31 37 52"
                                        "00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                        "00 18"
                                        "00 00 00 00"
                                        "81 FF"));
    }

    void namedDeviceIsOpenedByItsNumber_data() { DevicePorts::addDriverRows(); }

    void namedDeviceIsOpenedByItsNumber()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open() && line.startPeer(ModbusPeer, {line.peerDevice()}), qPrintable(line.error()));
        // Unlike ToolEnd, nothing here calls setDevice: the path has to be found from port number
        // 3 through the factory's map.
        const SerialPortFactory factory({{3, line.toolDevice()}}, driver);
        // The list counts from zero, so port 3 is entry 2. value() gives an empty string for a
        // list that is too short, which fails the comparison instead of asserting.
        QCOMPARE(factory.portDescriptions().value(2), line.toolDevice());
        const std::unique_ptr<CommPort> port = factory.create();
        port->setCommPort(3);
        RtuExchange link(*port);
        QSignalSpy events(port.get(), &CommPort::onComm);
        QSignalSpy failures(port.get(), &CommPort::portFailed);

        QVERIFY(link.sendRequest(Frames::readHoldingRegisters(1, 12, 1), RtuExchange::OpenFirst::Yes));
        QVERIFY2(events.wait(IoTimeoutMs), qPrintable(messages(failures)));
        const std::optional<RegisterReply> reply = link.takeReply(events.first().first().toInt());
        QVERIFY(reply);
        QCOMPARE(reply->bytes(), hex("01 03 02 00 18 B8 4E"));
    }

    void writeThenCloseDeliversEveryByte_data() { DevicePorts::addDriverRows(); }

    void writeThenCloseDeliversEveryByte()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        // The argument 8 equals the length of the one frame sent below.
        QVERIFY2(line.open() && line.startPeer(CapturePeer, {line.peerDevice(), QStringLiteral("8")}),
                 qPrintable(line.error()));
        ToolEnd tool(line, driver);

        // As a configuration write does: send, then close straight away.
        QVERIFY(tool.link.sendRequest(Frames::writeSingleRegister(1, 0, 0x0506), RtuExchange::OpenFirst::Yes));
        // No event loop runs between send and close, so bytes may still be queued here. The close
        // itself has to get them out, or the peer's capture below comes up short.
        tool.port.setPortOpen(false);
        QVERIFY(!tool.port.portOpen());

        QByteArray received;
        QVERIFY2(line.peerOutput(received), qPrintable(line.error()));
        // The peer reports in hex text; fromHex skips characters that are not hex digits, such as
        // a line end.
        QCOMPARE(QByteArray::fromHex(received), hex("01 06 00 00 05 06 0A 98"));
        QVERIFY2(tool.failures.isEmpty(), qPrintable(messages(tool.failures)));
    }

    void writeThatLeavesThePortIsAnnounced_data() { DevicePorts::addDriverRows(); }

    void writeThatLeavesThePortIsAnnounced()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open() && line.startPeer(CapturePeer, {line.peerDevice(), QStringLiteral("8")}),
                 qPrintable(line.error()));
        ToolEnd tool(line, driver);

        // As an output button does: send and keep the port open.
        QVERIFY(tool.link.sendRequest(Frames::writeSingleCoil(1, 0, true), RtuExchange::OpenFirst::Yes));
        // Never waited for inside the send step: queued, or taken by the device at once.
        QCOMPARE(tool.port.bytesToWrite(), DevicePorts::kindOf(driver).handsOverInOutput ? 0 : 8);
        // Were the signal raised inside sendRequest, the wait below would miss it and time out.
        QVERIFY(tool.written.isEmpty());
        QVERIFY2(tool.written.wait(IoTimeoutMs), qPrintable(messages(tool.failures)));
        QCOMPARE(tool.written.size(), 1);
        QCOMPARE(tool.port.bytesToWrite(), 0);
        // Once the queue is empty the watchdog must be at rest, or it would later report a stall
        // on a healthy port.
        QVERIFY(tool.watchdog() && !tool.watchdog()->isActive());

        QByteArray received;
        QVERIFY2(line.peerOutput(received), qPrintable(line.error()));
        QCOMPARE(QByteArray::fromHex(received), hex("01 05 00 00 FF 00 8C 3A"));
        // True stands for a close with nothing lost; the stalled-line test gets false from the
        // same call.
        QVERIFY(tool.port.closeIfOpen());
        QVERIFY2(tool.failures.isEmpty(), qPrintable(messages(tool.failures)));
    }

    void stalledLineCannotHangTheClose_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<bool>("heldByFlowControl");
        QTest::addColumn<int>("bytes");
        for (QTestData *row : DevicePorts::newRows("far end stops reading"))
            *row << false << 16 * 1024; // more than the pty pair holds then
        // Eight bytes are enough here, as held output lets none of them through.
        for (QTestData *row : DevicePorts::newRows("output held by flow control"))
            *row << true << 8;
    }

    void stalledLineCannotHangTheClose()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(bool, heldByFlowControl);
        QFETCH(int, bytes);
        PeerLine line;
        // Flow control is applied before the port opens, whereas the far end is stalled only after
        // opening, further down.
        QVERIFY2(line.open() && (!heldByFlowControl || line.holdToolOutput()), qPrintable(line.error()));
        ToolEnd tool(line, driver);
        // At ten bits a byte, 16 KiB takes about 1.4 s at 115200 baud but about 17 s at 9600, so
        // any wait reckoned from the line rate stays short.
        tool.port.setSettings(QStringLiteral("115200,n,8,1"));
        QVERIFY(tool.port.openIfClosed());

        if (!heldByFlowControl)
            line.stall();
        // True only says that the bytes were accepted, not that they left.
        QVERIFY(tool.port.output(QByteArray(bytes, '\x55')));
        // False reports the lost bytes, yet the port must end up closed all the same.
        QVERIFY(!tool.port.closeIfOpen());
        QVERIFY(!tool.port.portOpen());
        QCOMPARE(messages(tool.failures), tool.failure(QStringLiteral("适配器未能发出全部待发数据，端口已关闭")));
        QVERIFY(tool.written.isEmpty());
    }

    void lineStalledWhileOpenIsReportedOnce_data() { DevicePorts::addDriverRows(); }

    void lineStalledWhileOpenIsReportedOnce()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open() && line.holdToolOutput(), qPrintable(line.error()));
        ToolEnd tool(line, driver);
        QVERIFY(tool.link.sendRequest(Frames::writeSingleCoil(1, 0, true), RtuExchange::OpenFirst::Yes));

        // Armed by the write with the bound of what it queued; driven here, not waited for.
        QTimer *watchdog = tool.watchdog();
        QVERIFY(watchdog && watchdog->isActive() && watchdog->isSingleShot());
        // Eight bytes is the length of the coil frame, and 9600 is the port's default rate, since
        // this test sets none.
        QCOMPARE(watchdog->interval(), int(LineTime::drainBound(8, 9600).count()));
        // Raises the timer's signal by name, because timeout cannot be emitted from outside
        // QTimer. The timer has not really expired and stays active by itself, so the inactive
        // check below proves that the handler stopped it.
        QMetaObject::invokeMethod(watchdog, "timeout");
        QVERIFY(!tool.port.portOpen());
        QVERIFY(!watchdog->isActive());
        QCOMPARE(messages(tool.failures), tool.failure(QStringLiteral("适配器已拔出或停止响应")));
        QVERIFY(tool.port.closeIfOpen()); // closed already: nothing more to report
        QCOMPARE(tool.failures.size(), 1);
        QVERIFY(tool.written.isEmpty());
    }

    void vanishedDeviceIsReportedOnce_data() { DevicePorts::addDriverRows(); }

    void vanishedDeviceIsReportedOnce()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open(), qPrintable(line.error()));
        ToolEnd tool(line, driver);
        tool.port.setPortOpen(true);
        QVERIFY(tool.port.portOpen());

        line.cut();
        QVERIFY(tool.failures.wait(IoTimeoutMs));
        // A second report still in the queue would arrive here and spoil the comparison of the
        // whole text.
        QCoreApplication::processEvents();
        QVERIFY(!tool.port.portOpen());
        QCOMPARE(messages(tool.failures), tool.failure(QStringLiteral("适配器已拔出或停止响应")));
    }

    void portHeldByAnotherIsInUse_data() { DevicePorts::addDriverRows(); }

    void portHeldByAnotherIsInUse()
    {
        QFETCH(DevicePorts::Driver, driver);
        PeerLine line;
        QVERIFY2(line.open(), qPrintable(line.error()));
        // Must stay in scope until the end of the test, because destroying it would free the
        // device for the second port.
        ToolEnd holder(line, driver);
        holder.port.setPortOpen(true);
        QVERIFY(holder.port.portOpen());

        ToolEnd tool(line, driver);
        tool.port.setPortOpen(true);
        QVERIFY(!tool.port.portOpen());
        QCOMPARE(messages(tool.failures), tool.failure(QStringLiteral("端口被其他程序占用")));
    }

    void refusedOpenIsReportedOnce_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reason");
        const QString missing = QStringLiteral("/nonexistent/ttyQ");
        for (QTestData *row : DevicePorts::newRows("path that does not exist"))
            *row << missing << "9600,n,8,1" << missing << "没有这个端口";
        // With no path given, the port can only go by its number, and the message shows a
        // placeholder where the path would be.
        for (QTestData *row : DevicePorts::newRows("port number past the listed ports"))
            *row << "" << "9600,n,8,1" << "没有设备" << "没有这个端口";
        // The path is missing here too, yet the expected reason names the rate: settings have to
        // be judged before the device is looked for. The framing rows below rest on the same
        // order.
        for (QTestData *row : DevicePorts::newRows("rate no module has"))
            *row << missing << "14400,n,8,1" << missing << "不支持的波特率 14400";
        for (QTestData *row : DevicePorts::newRows("system console"))
            *row << "/dev/console" << "9600,n,8,1" << "/dev/console" << "这是系统控制台，不能用作通讯端口";
        for (QTestData *row : DevicePorts::newRows("other framing"))
            *row << missing << "9600,e,8,1" << missing << "不支持的通讯参数“9600,e,8,1”：总线固定为 n,8,1";
    }

    void refusedOpenIsReportedOnce()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(QString, device);
        QFETCH(QString, settings);
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        // One past the listed ports, so the number matches none of them: with three ports listed
        // it is 4, and the message starts with COM4.
        const int number = int(QSerialPortInfo::availablePorts().size()) + 1;
        const std::unique_ptr<DevicePort> port = DevicePorts::make(driver);
        port->setCommPort(number);
        port->setDevice(device);
        port->setSettings(settings);
        // Connected after the settings are made, so only what the open raises is counted.
        QSignalSpy failures(port.get(), &CommPort::portFailed);
        port->setPortOpen(true);
        QCoreApplication::processEvents();
        QVERIFY(!port->portOpen());
        QCOMPARE(messages(failures), QStringLiteral("COM%1 (%2)：%3").arg(QString::number(number), shown, reason));
    }
};

// Timers and signal waits need an application object with an event loop, but no GUI.
QTEST_GUILESS_MAIN(TestSerialPeer)
#include "test_serialpeer.moc"
