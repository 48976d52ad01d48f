// SPDX-License-Identifier: GPL-3.0-or-later
// The termios port tells the kernel how many bytes its receive event waits for, so that a
// reply arriving a byte at a time wakes it once, when it is whole; whoever looks at its
// input buffer meanwhile still sees every byte that came.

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

// The port on a pseudo-terminal whose far end the test holds, and the test's look at what
// the kernel holds for it, opened first: the port's opening admits no other opener after it.
struct OpenLine {
    OpenLine() { port.setDevice(pty.path()); }
    [[nodiscard]] bool opened() { return pty.error().isEmpty() && port.openIfClosed(); }

    PtyEnd pty;
    const KernelInput kernel{pty.path()};
    TermiosCommPort port;
};

} // namespace

class TestTermiosCommPort : public QObject
{
    Q_OBJECT

private slots:
    void wakeAfter_data()
    {
        QTest::addColumn<int>("awaited");
        QTest::addColumn<int>("wake");
        QTest::newRow("nothing awaited: as it is") << 0 << 0;
        QTest::newRow("the 2117's reply") << 7 << 7;
        QTest::newRow("the rest of a reply partly fetched") << 4 << 4;
        QTest::newRow("the longest VMIN holds") << 255 << 255;
        QTest::newRow("a longer reply: the rest fetched") << 256 << 255;
    }

    void wakeAfter()
    {
        QFETCH(int, awaited);
        QFETCH(int, wake);
        QCOMPARE(TermiosCommPort::wakeAfter(awaited), wake);
    }

    // The 2117's reply, a byte at a time: no wake-up before it is whole, then one, with one
    // receive event; the next reply of the same length wakes it once again.
    void replyByteByByteWakesOnce()
    {
        OpenLine line;
        QVERIFY2(line.opened(), qPrintable(line.pty.error()));
        auto *readable = line.port.findChild<QSocketNotifier *>(QStringLiteral("lineReadable"));
        QVERIFY(readable);
        QSignalSpy wakes(readable, &QSocketNotifier::activated);
        QSignalSpy events(&line.port, &CommPort::onComm);
        line.port.setRThreshold(7);

        const QByteArray reply = hex("01 02 02 55 AA 00 00");
        for (int round = 1; round <= 2; ++round) {
            for (int i = 0; i < reply.size() - 1; ++i) {
                QVERIFY(line.pty.send(reply.mid(i, 1)));
                QTRY_COMPARE_WITH_TIMEOUT(line.kernel.held(), i + 1, IoTimeoutMs);
                QCoreApplication::processEvents();
            }
            QCOMPARE(wakes.size(), round - 1);
            QVERIFY(line.pty.send(reply.right(1)));
            QVERIFY(events.wait(IoTimeoutMs));
            QCOMPARE(wakes.size(), round);
            QCOMPARE(events.size(), round);
            QCOMPARE(line.port.input(), reply);
        }
    }

    // What the kernel still holds back is the port's input all the same: counted, taken at
    // the end of an answer's time, and thrown away by the next request.
    void bytesHeldBackAreSeen()
    {
        OpenLine line;
        QVERIFY2(line.opened(), qPrintable(line.pty.error()));
        line.port.setRThreshold(7);

        QVERIFY(line.pty.send(hex("01 82")));
        QTRY_COMPARE_WITH_TIMEOUT(line.kernel.held(), 2, IoTimeoutMs);
        QCOMPARE(line.port.inBufferCount(), 2);
        QVERIFY(line.pty.send(hex("02")));
        QTRY_COMPARE_WITH_TIMEOUT(line.kernel.held(), 1, IoTimeoutMs);
        QCOMPARE(line.port.waitingInput(), hex("01 82 02"));

        QVERIFY(line.pty.send(hex("C1")));
        QTRY_COMPARE_WITH_TIMEOUT(line.kernel.held(), 1, IoTimeoutMs);
        line.port.setInBufferCount(0);
        QCOMPARE(line.kernel.held(), 0);
        QCOMPARE(line.port.inBufferCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTermiosCommPort)
#include "test_termioscommport.moc"
