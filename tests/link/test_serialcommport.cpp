// SPDX-License-Identifier: GPL-3.0-or-later
// The real serial port, through QSerialPort and through termios, on a pseudo-terminal whose
// far end the test holds: when a frame counts as left where the driver holds bytes after the
// port handed them over, one holder of a line under any of its names, and the system
// console under a name of its own.

#include "link/linetime.h"
#include "tests/support/bytes.h"
#include "tests/support/devicenode.h"
#include "tests/support/deviceports.h"
#include "tests/support/ptyend.h"
#include "tests/support/spiedmessages.h"

#include "link/baudcodes.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The kernel's own terminal settings, which tell every rate as a number.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QByteArray Frame = hex("01 05 00 00 FF 00 8C 3A");
// Waits for the pseudo-terminal to pass bytes on, never a measure of speed.
constexpr int IoTimeoutMs = 30'000;

// A port on a pseudo-terminal, whose driver queue is the test's: a pseudo-terminal's own
// always reads 0.
struct HeldLine {
    explicit HeldLine(DevicePorts::Driver driver)
        : kind(DevicePorts::kindOf(driver))
        , owned(DevicePorts::make(driver))
    {
        port.setDevice(pty.path());
        port.setDriverQueue([this](DevicePort::Handle) { return held; });
    }

    [[nodiscard]] QTimer *timer(const char *name) const { return port.findChild<QTimer *>(QLatin1String(name)); }
    // The write's watchdog is the test's to drive: put on a clock that no loaded machine
    // reaches while the pseudo-terminal passes the frame on, it fires when it is told.
    void holdWatchdog() const { timer("writeWatchdog")->start(std::chrono::hours(1)); }
    // Writes the frame with the driver holding held bytes once it has taken them: a port that
    // hands the frame over inside output() finds them there at once.
    [[nodiscard]] bool write(qint64 before, qint64 after)
    {
        held = kind.handsOverInOutput ? after : before;
        const bool queued = port.output(Frame);
        held = after;
        return queued;
    }

    const DevicePorts::Kind &kind;
    PtyEnd pty;
    qint64 held = 0; // what the driver holds for the line
    std::unique_ptr<DevicePort> owned;
    DevicePort &port = *owned;
    QSignalSpy written{&port, &CommPort::outputWritten};
    QSignalSpy failures{&port, &CommPort::portFailed};
};

} // namespace

class TestSerialCommPort : public QObject
{
    Q_OBJECT

private slots:
    void frameLeavesWithTheDriversQueue_data() { DevicePorts::addDriverRows(); }

    // Handed to the system is not on the line: the frame has left once the driver's queue
    // is empty too, looked at again at the pace of the line as it raises nothing itself.
    void frameLeavesWithTheDriversQueue()
    {
        QFETCH(DevicePorts::Driver, driver);
        HeldLine line(driver);
        QVERIFY2(line.pty.error().isEmpty(), qPrintable(line.pty.error()));
        QVERIFY(line.port.openIfClosed());
        QVERIFY(line.write(0, Frame.size())); // the driver takes the frame when the port hands it over
        line.holdWatchdog();
        QTRY_COMPARE_WITH_TIMEOUT(line.pty.received(), Frame, IoTimeoutMs);

        QTimer *poll = line.timer("driverQueuePoll");
        QVERIFY(poll && poll->isActive() && poll->isSingleShot());
        QCOMPARE(poll->interval(), 9); // 8 bytes at 9600: 8.3 ms
        QCOMPARE(line.port.bytesToWrite(), Frame.size());
        QMetaObject::invokeMethod(poll, "timeout");
        QVERIFY(line.written.isEmpty());
        QVERIFY(poll->isActive());

        line.held = 3;
        QMetaObject::invokeMethod(poll, "timeout");
        QVERIFY(line.written.isEmpty());
        QCOMPARE(line.port.bytesToWrite(), 3);
        QCOMPARE(poll->interval(), 4); // 3 bytes: 3.1 ms

        line.held = 0;
        QMetaObject::invokeMethod(poll, "timeout");
        QCOMPARE(line.written.size(), 1);
        QCOMPARE(line.port.bytesToWrite(), 0);
        QVERIFY(!poll->isActive());
        QVERIFY(!line.timer("writeWatchdog")->isActive());
        QCoreApplication::processEvents();
        QCOMPARE(line.written.size(), 1);
        QVERIFY(line.port.closeIfOpen());
        QVERIFY2(line.failures.isEmpty(), qPrintable(messages(line.failures)));
    }

    void driverQueueThatNeverEmptiesFailsThePortOnce_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<int>("earlier"); // bytes the driver still holds when the frame is written
        for (QTestData *row : DevicePorts::newRows("a frame into an empty queue"))
            *row << 0;
        for (QTestData *row : DevicePorts::newRows("a frame behind bytes still held"))
            *row << 96;
    }

    // The watchdog's deadline and verdict count the driver's queue: a queue that stays full
    // is an adapter that stopped, reported once; nothing says the frame left.
    void driverQueueThatNeverEmptiesFailsThePortOnce()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(int, earlier);
        HeldLine line(driver);
        QVERIFY2(line.pty.error().isEmpty(), qPrintable(line.pty.error()));
        QVERIFY(line.port.openIfClosed());
        QVERIFY(line.write(earlier, earlier + Frame.size()));
        QTimer *watchdog = line.timer("writeWatchdog");
        QVERIFY(watchdog && watchdog->isActive());
        QCOMPARE(watchdog->interval(), int(LineTime::drainBound(earlier + Frame.size(), 9600).count()));
        line.holdWatchdog();
        QTRY_COMPARE_WITH_TIMEOUT(line.pty.received(), Frame, IoTimeoutMs);
        QVERIFY(watchdog->isActive()); // handed over is not left

        QMetaObject::invokeMethod(watchdog, "timeout");
        QVERIFY(!line.port.portOpen());
        QCOMPARE(messages(line.failures), QStringLiteral("COM1 (%1)：适配器已拔出或停止响应").arg(line.pty.path()));
        QVERIFY(!watchdog->isActive() && !line.timer("driverQueuePoll")->isActive());
        QCOMPARE(line.port.bytesToWrite(), 0);
        QVERIFY(line.port.closeIfOpen());
        QCoreApplication::processEvents();
        QCOMPARE(line.failures.size(), 1);
        QVERIFY(line.written.isEmpty());
    }

    void oneHolderUnderEveryName_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<bool>("firstByLink");
        for (QTestData *row : DevicePorts::newRows("held by a link, asked for by its path"))
            *row << true;
        for (QTestData *row : DevicePorts::newRows("held by its path, asked for by a link"))
            *row << false;
    }

    // Two masters on one line garble each other's frames; QSerialPort's own exclusive mode
    // does not bind root, who runs these tests.
    void oneHolderUnderEveryName()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(bool, firstByLink);
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));

        const std::unique_ptr<DevicePort> first = DevicePorts::make(driver);
        first->setDevice(firstByLink ? pty.link() : pty.path());
        QVERIFY(first->openIfClosed());
        const std::unique_ptr<DevicePort> second = DevicePorts::make(driver);
        second->setDevice(firstByLink ? pty.path() : pty.link());
        QSignalSpy failures(second.get(), &CommPort::portFailed);
        QVERIFY(!second->openIfClosed());
        QCOMPARE(messages(failures), QStringLiteral("COM1 (%1)：端口被其他程序占用").arg(second->device()));

        QVERIFY(first->closeIfOpen());
        QVERIFY(second->openIfClosed());
        QCOMPARE(failures.size(), 1);
    }

    void consoleUnderAnotherNameIsRefused_data() { DevicePorts::addDriverRows(); }

    void lineIsSetUpAtEveryRate_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<int>("baud");
        for (const BaudCode::Rate &rate : BaudCode::rates()) {
            for (QTestData *row : DevicePorts::newRows(qPrintable(QString::number(rate.baud))))
                *row << rate.baud;
        }
    }

    // The modules' line at each of their rates, 28800 among them, which has no constant of
    // its own: 8N1, raw, no flow control, as the device reports it.
    void lineIsSetUpAtEveryRate()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(int, baud);
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        // Opened first: the port's opening admits no other opener after it.
        const int fd = ::open(QFile::encodeName(pty.path()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        const std::unique_ptr<DevicePort> port = DevicePorts::make(driver);
        port->setDevice(pty.path());
        port->setUpLine(baud);
        QVERIFY(port->openIfClosed());
        termios2 line{};
        const bool read = ::ioctl(fd, TCGETS2, &line) == 0;
        ::close(fd);
        QVERIFY(read);
        QCOMPARE(int(line.c_ospeed), baud);
        QCOMPARE(int(line.c_ispeed), baud);
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), tcflag_t(0));
        QCOMPARE(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
        QCOMPARE(line.c_oflag & OPOST, tcflag_t(0));
    }

    // Refused before it is opened: set to the line's rate and raw, the console would no
    // longer show the system's messages.
    void consoleUnderAnotherNameIsRefused()
    {
        QFETCH(DevicePorts::Driver, driver);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString node = dir.filePath(QStringLiteral("ttyQ0"));
        if (const QString refused = makeCharacterDevice(node, 5, 1); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        const std::unique_ptr<DevicePort> port = DevicePorts::make(driver);
        port->setDevice(node);
        QSignalSpy failures(port.get(), &CommPort::portFailed);
        QVERIFY(!port->openIfClosed());
        QCOMPARE(messages(failures), QStringLiteral("COM1 (%1)：这是系统控制台，不能用作通讯端口").arg(node));
    }
};

QTEST_GUILESS_MAIN(TestSerialCommPort)
#include "test_serialcommport.moc"
