// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's low-latency mode is asked for where the driver takes it; a pseudo-terminal
// refuses it, and the serial port opens it and carries bytes both ways all the same.

#include "link/lowlatency.h"
#include "link/serialcommport.h"

#include <QSignalSpy>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Plays the device at the far end: the test holds the master side of a pseudo-terminal and the
// port opens the slave side by its path. After the refusal on a bare descriptor, two bytes go out
// through the port and two come back.
class TestLowLatency : public QObject
{
    Q_OBJECT

private slots:
    void ptyRefusesAndThePortGoesOn()
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        // Declared before the port and the notifier, so the master is closed after both are gone,
        // also when a check returns early.
        const auto closeMaster = qScopeGuard([master] { ::close(master); });
        // The slave can't be opened before the master is granted and unlocked.
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QString path = QString::fromLocal8Bit(::ptsname(master));
        const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
        QVERIFY(slave >= 0);
        QVERIFY(!LowLatency::request(slave));
        ::close(slave);

        SerialCommPort port;
        port.setDevice(path);
        QSignalSpy failed(&port, &CommPort::portFailed);
        QVERIFY(port.openIfClosed());
        QVERIFY(port.output(QByteArray("\x01\x03", 2)));
        QSocketNotifier readable(master, QSocketNotifier::Read);
        QByteArray sent;
        // The bytes may arrive in pieces, so they are appended until QTRY_COMPARE, which keeps the
        // event loop running, finds both.
        connect(&readable, &QSocketNotifier::activated, this, [&] {
            char chunk[16];
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n > 0)
                sent.append(chunk, n);
        });
        QTRY_COMPARE(sent, QByteArray("\x01\x03", 2));

        QSignalSpy received(&port, &CommPort::onComm);
        // With a threshold of 2 one receive event stands for both bytes.
        port.setRThreshold(2);
        QCOMPARE(::write(master, "\x05\x06", 2), 2);
        QVERIFY(received.wait(10000));
        QCOMPARE(port.input(), QByteArray("\x05\x06", 2));
        QVERIFY(failed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLowLatency)
#include "test_lowlatency.moc"
