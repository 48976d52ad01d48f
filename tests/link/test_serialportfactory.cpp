// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/commport.h"
#include "link/serialportfactory.h"
#include "tests/support/deviceports.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The directory does not exist, so opening fails the same way on every machine, whatever is
// plugged in.
const QString Adapter = QStringLiteral("/nonexistent/serial/by-id/usb-QLIX_RS485-if00-port0");
const QString Console = QStringLiteral("/dev/console");
// A name as a script might pass it, with what a terminal or a message box would act on.
const QString Tricky = QString::fromUtf8("/nonexistent/\x1b[2J\u202Etty\n");

} // namespace

// Devices named on the command line: shown for their port number and opened by it.
class TestSerialPortFactory : public QObject
{
    Q_OBJECT

private slots:
    void namedDevicesTakeTheirNumbers()
    {
        // The machine's own ports differ, so a factory with no named devices supplies the baseline
        // and only the three named entries are replaced.
        QStringList expected = SerialPortFactory().portDescriptions();
        QCOMPARE(expected.size(), PortFactory::PortNumbers);
        // Port numbers count from 1 and the list from 0: device 2 is at index 1, 5 at 4 and 7 at
        // 6.
        expected[1] = Adapter; // the others keep their listed ports
        expected[4] = QStringLiteral("/dev/console (系统控制台，不可用)");
        // The escape byte, the direction override and the newline are each shown as visible text,
        // so none of them acts on the display.
        expected[6] = QStringLiteral("/nonexistent/\\x1B[2J\\u202Etty\\n");
        QCOMPARE(SerialPortFactory({{2, Adapter}, {5, Console}, {7, Tricky}}).portDescriptions(), expected);
    }

    void namedDeviceIsOpenedAndReportedOnce_data()
    {
        DevicePorts::addDriverColumn();
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("failure");
        for (QTestData *row : DevicePorts::newRows("adapter that is not there"))
            *row << 2 << QStringLiteral("COM2 (%1)：没有这个端口").arg(Adapter);
        for (QTestData *row : DevicePorts::newRows("system console"))
            *row << 5 << QStringLiteral("COM5 (/dev/console)：这是系统控制台，不能用作通讯端口");
        for (QTestData *row : DevicePorts::newRows("name with escapes"))
            *row << 7 << QStringLiteral("COM7 (/nonexistent/\\x1B[2J\\u202Etty\\n)：没有这个端口");
    }

    void namedDeviceIsOpenedAndReportedOnce()
    {
        QFETCH(DevicePorts::Driver, driver);
        QFETCH(int, number);
        QFETCH(QString, failure);
        const SerialPortFactory factory({{2, Adapter}, {5, Console}, {7, Tricky}}, driver);
        const std::unique_ptr<CommPort> port = factory.create();
        // The number alone picks the device: 5 leads to the console, and the path is never given
        // to the port here.
        port->setCommPort(number);
        QSignalSpy failures(port.get(), &CommPort::portFailed);
        QVERIFY(!port->openIfClosed());
        // A second report queued for the event loop would arrive here, before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(), failure);
    }
};

QTEST_GUILESS_MAIN(TestSerialPortFactory)
#include "test_serialportfactory.moc"
