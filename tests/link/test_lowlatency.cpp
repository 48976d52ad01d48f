// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's low-latency mode is asked for where the driver takes it; a pseudo-terminal
// refuses it, and the serial port (either driver) opens it and carries bytes both ways all
// the same.

#include "link/lowlatency.h"
#include "tests/support/deviceports.h"
#include "tests/support/ptyend.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class TestLowLatency : public QObject
{
    Q_OBJECT

private slots:
    void ptyRefusesAndThePortGoesOn_data() { DevicePorts::addDriverRows(); }

    void ptyRefusesAndThePortGoesOn()
    {
        QFETCH(DevicePorts::Driver, driver);
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        const int terminal = ::open(QFile::encodeName(pty.path()).constData(), O_RDWR | O_NOCTTY);
        QVERIFY(terminal >= 0);
        QVERIFY(!LowLatency::request(terminal));
        ::close(terminal);

        const std::unique_ptr<DevicePort> owned = DevicePorts::make(driver);
        DevicePort &port = *owned;
        port.setDevice(pty.path());
        QSignalSpy failed(&port, &CommPort::portFailed);
        QVERIFY(port.openIfClosed());
        QVERIFY(port.output(QByteArray("\x01\x03", 2)));
        QTRY_COMPARE(pty.received(), QByteArray("\x01\x03", 2));

        QSignalSpy received(&port, &CommPort::onComm);
        port.setRThreshold(2);
        QVERIFY(pty.send(QByteArray("\x05\x06", 2)));
        QVERIFY(received.wait(10000));
        QCOMPARE(port.input(), QByteArray("\x05\x06", 2));
        QVERIFY(failed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLowLatency)
#include "test_lowlatency.moc"
