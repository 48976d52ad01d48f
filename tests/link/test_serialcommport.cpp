// SPDX-License-Identifier: GPL-3.0-or-later
// The real serial port on a pseudo-terminal whose far end the test holds: when a frame
// counts as left where the driver holds bytes after the port handed them over, one holder
// of a line under any of its names, and the system console under a name of its own.

#include "link/linetime.h"
#include "link/serialcommport.h"
#include "tests/support/bytes.h"
#include "tests/support/devicenode.h"
#include "tests/support/ptyend.h"
#include "tests/support/spiedmessages.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray Frame = hex("01 05 00 00 FF 00 8C 3A");
// Waits for the pseudo-terminal to pass bytes on, never a measure of speed.
constexpr int IoTimeoutMs = 30'000;

// A port on a pseudo-terminal, whose driver queue is the test's: a pseudo-terminal's own
// always reads 0.
struct HeldLine {
    HeldLine()
    {
        port.setDevice(pty.path());
        port.setDriverQueue([this](SerialCommPort::Handle) { return held; });
    }

    [[nodiscard]] QTimer *timer(const char *name) const { return port.findChild<QTimer *>(QLatin1String(name)); }
    // The write's watchdog is the test's to drive: put on a clock that no loaded machine
    // reaches while the pseudo-terminal passes the frame on, it fires when it is told.
    void holdWatchdog() const { timer("writeWatchdog")->start(std::chrono::hours(1)); }

    PtyEnd pty;
    qint64 held = 0; // what the driver holds for the line
    SerialCommPort port;
    QSignalSpy written{&port, &CommPort::outputWritten};
    QSignalSpy failures{&port, &CommPort::portFailed};
};

} // namespace

class TestSerialCommPort : public QObject
{
    Q_OBJECT

private slots:
    // Handed to the system is not on the line: the frame has left once the driver's queue
    // is empty too, looked at again at the pace of the line as it raises nothing itself.
    void frameLeavesWithTheDriversQueue()
    {
        HeldLine line;
        QVERIFY2(line.pty.error().isEmpty(), qPrintable(line.pty.error()));
        QVERIFY(line.port.openIfClosed());
        QVERIFY(line.port.output(Frame));
        line.held = Frame.size(); // the driver takes the frame when the port hands it over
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
        QTest::addColumn<int>("earlier"); // bytes the driver still holds when the frame is written
        QTest::newRow("a frame into an empty queue") << 0;
        QTest::newRow("a frame behind bytes still held") << 96;
    }

    // The watchdog's deadline and verdict count the driver's queue: a queue that stays full
    // is an adapter that stopped, reported once; nothing says the frame left.
    void driverQueueThatNeverEmptiesFailsThePortOnce()
    {
        QFETCH(int, earlier);
        HeldLine line;
        QVERIFY2(line.pty.error().isEmpty(), qPrintable(line.pty.error()));
        QVERIFY(line.port.openIfClosed());
        line.held = earlier;
        QVERIFY(line.port.output(Frame));
        QTimer *watchdog = line.timer("writeWatchdog");
        QVERIFY(watchdog && watchdog->isActive());
        QCOMPARE(watchdog->interval(), int(LineTime::drainBound(earlier + Frame.size(), 9600).count()));
        line.held = earlier + Frame.size();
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
        QTest::addColumn<bool>("firstByLink");
        QTest::newRow("held by a link, asked for by its path") << true;
        QTest::newRow("held by its path, asked for by a link") << false;
    }

    // Two masters on one line garble each other's frames; QSerialPort's own exclusive mode
    // does not bind root, who runs these tests.
    void oneHolderUnderEveryName()
    {
        QFETCH(bool, firstByLink);
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));

        SerialCommPort first;
        first.setDevice(firstByLink ? pty.link() : pty.path());
        QVERIFY(first.openIfClosed());
        SerialCommPort second;
        second.setDevice(firstByLink ? pty.path() : pty.link());
        QSignalSpy failures(&second, &CommPort::portFailed);
        QVERIFY(!second.openIfClosed());
        QCOMPARE(messages(failures), QStringLiteral("COM1 (%1)：端口被其他程序占用").arg(second.device()));

        QVERIFY(first.closeIfOpen());
        QVERIFY(second.openIfClosed());
        QCOMPARE(failures.size(), 1);
    }

    // Refused before it is opened: set to the line's rate and raw, the console would no
    // longer show the system's messages.
    void consoleUnderAnotherNameIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString node = dir.filePath(QStringLiteral("ttyQ0"));
        if (const QString refused = makeCharacterDevice(node, 5, 1); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        SerialCommPort port;
        port.setDevice(node);
        QSignalSpy failures(&port, &CommPort::portFailed);
        QVERIFY(!port.openIfClosed());
        QCOMPARE(messages(failures), QStringLiteral("COM1 (%1)：这是系统控制台，不能用作通讯端口").arg(node));
    }
};

QTEST_GUILESS_MAIN(TestSerialCommPort)
#include "test_serialcommport.moc"
