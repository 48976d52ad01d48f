// SPDX-License-Identifier: GPL-3.0-or-later
// The termios port tells the kernel how many bytes its receive event waits for, so that a
// reply arriving a byte at a time wakes it once its whole answer (or the shortest whole
// answer, an exception) has come; whoever looks at its input buffer meanwhile still sees
// every byte that came.

#include "link/termioscommport.h"
#include "tests/support/bytes.h"
#include "tests/support/ptyend.h"

#include <QFile>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int IoTimeoutMs = 30'000;

// What the kernel holds for the port's side of the pseudo-terminal, through a descriptor of
// the test's own on the same terminal.
class KernelInput
{
public:
    explicit KernelInput(const QString &path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK))
    {
    }
    ~KernelInput()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int held() const
    {
        int n = -1;
        return ::ioctl(fd_, FIONREAD, &n) == 0 ? n : -1;
    }

private:
    int fd_;
};

} // namespace

class TestTermiosCommPort : public QObject
{
    Q_OBJECT

private slots:
    void wakeAfter_data()
    {
        QTest::addColumn<int>("awaited");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<int>("wake");
        QTest::newRow("nothing awaited") << 0 << 0 << 255;
        QTest::newRow("a reply of 7: an exception's 5 first") << 7 << 0 << 5;
        QTest::newRow("then the rest") << 2 << 5 << 2;
        QTest::newRow("part of the first 5 there") << 5 << 2 << 3;
        QTest::newRow("a threshold below 5") << 3 << 0 << 3;
        QTest::newRow("the head of a framed reply, part there") << 1 << 2 << 1;
        QTest::newRow("the rest past what VMIN holds") << 300 << 5 << 255;
    }

    void wakeAfter()
    {
        QFETCH(int, awaited);
        QFETCH(int, waiting);
        QFETCH(int, wake);
        QCOMPARE(TermiosCommPort::wakeAfter(awaited, waiting), wake);
    }

    // The 2117's reply, a byte at a time: no wake-up for the first four bytes, one when an
    // exception would be whole, one more when the reply is, and one receive event.
    void replyByteByByteWakesTwice()
    {
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        TermiosCommPort port;
        port.setDevice(pty.path());
        QVERIFY(port.openIfClosed());
        const KernelInput kernel(pty.path());
        auto *readable = port.findChild<QSocketNotifier *>(QStringLiteral("lineReadable"));
        QVERIFY(readable);
        QSignalSpy wakes(readable, &QSocketNotifier::activated);
        QSignalSpy events(&port, &CommPort::onComm);
        port.setRThreshold(7);

        const QByteArray reply = hex("01 02 02 55 AA 00 00");
        for (int i = 0; i < 4; ++i) {
            QVERIFY(pty.send(reply.mid(i, 1)));
            QTRY_COMPARE_WITH_TIMEOUT(kernel.held(), i + 1, IoTimeoutMs);
            QCoreApplication::processEvents();
        }
        QCOMPARE(wakes.size(), 0);
        QVERIFY(pty.send(reply.mid(4, 1)));
        QVERIFY(wakes.wait(IoTimeoutMs));
        QCOMPARE(kernel.held(), 0);
        QVERIFY(pty.send(reply.mid(5, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(kernel.held(), 1, IoTimeoutMs);
        QCoreApplication::processEvents();
        QCOMPARE(wakes.size(), 1);
        QVERIFY(pty.send(reply.mid(6, 1)));
        QVERIFY(events.wait(IoTimeoutMs));
        QCOMPARE(wakes.size(), 2);
        QCOMPARE(events.size(), 1);
        QCOMPARE(port.input(), reply);
    }

    // What the kernel still holds back is the port's input all the same: counted, taken at
    // the end of an answer's time, and thrown away by the next request.
    void bytesHeldBackAreSeen()
    {
        const PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        TermiosCommPort port;
        port.setDevice(pty.path());
        QVERIFY(port.openIfClosed());
        const KernelInput kernel(pty.path());
        port.setRThreshold(7);

        QVERIFY(pty.send(hex("01 82")));
        QTRY_COMPARE_WITH_TIMEOUT(kernel.held(), 2, IoTimeoutMs);
        QCOMPARE(port.inBufferCount(), 2);
        QVERIFY(pty.send(hex("02")));
        QTRY_COMPARE_WITH_TIMEOUT(kernel.held(), 1, IoTimeoutMs);
        QCOMPARE(port.waitingInput(), hex("01 82 02"));

        QVERIFY(pty.send(hex("C1")));
        QTRY_COMPARE_WITH_TIMEOUT(kernel.held(), 1, IoTimeoutMs);
        port.setInBufferCount(0);
        QCOMPARE(kernel.held(), 0);
        QCOMPARE(port.inBufferCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTermiosCommPort)
#include "test_termioscommport.moc"
