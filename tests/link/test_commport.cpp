// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>

// The receive-event rules every window relies on, on the state the port base keeps.
class TestCommPort : public QObject
{
    Q_OBJECT

private slots:
    // The two deliveries bring 3 and then 7 bytes against a threshold of 7, so the second
    // completes the reply. The event waits for the event loop, so a window's handler can't run in
    // the middle of the call that brought the bytes. The later 2 bytes make 9 unread ones, still
    // at or above the threshold, and must stay silent.
    void eventIsQueuedAndRaisedOnceWhenComplete()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        QSignalSpy events(&port, &CommPort::onComm);
        port.setRThreshold(7);
        port.deliver(QByteArray(3, 'a'));
        port.deliver(QByteArray(4, 'b'));
        QCOMPARE(events.size(), 0); // never inside the caller
        QCoreApplication::processEvents();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.first().first().toInt(), CommPort::ReceiveEvent);
        port.deliver(QByteArray(2, 'c')); // still unread: no second event
        QCoreApplication::processEvents();
        QCOMPARE(events.size(), 1);
    }

    // 36 bytes stay one short of the threshold of 37. The buffer is then emptied so that the 40
    // bytes count from nothing, and a threshold of 0 keeps even those silent.
    void shortReplyOrZeroThresholdRaisesNothing()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        QSignalSpy events(&port, &CommPort::onComm);
        port.setRThreshold(37);
        port.deliver(QByteArray(36, 'a'));
        QCoreApplication::processEvents();
        port.setInBufferCount(0);
        port.setRThreshold(0);
        port.deliver(QByteArray(40, 'a'));
        QCoreApplication::processEvents();
        QCOMPARE(events.size(), 0);
    }

    // The fifth byte has already queued the event when the buffer is emptied, so the count at
    // delivery decides, not the count at queueing. The dropped event must not stay marked as
    // pending either, or the next 5 bytes would raise none.
    void emptiedBeforeDeliveryRaisesNothing()
    {
        FakeCommPort port;
        port.setPortOpen(true);
        QSignalSpy events(&port, &CommPort::onComm);
        port.setRThreshold(5);
        port.deliver(QByteArray(5, 'a'));
        port.setInBufferCount(0); // the next request came first
        QCoreApplication::processEvents();
        QCOMPARE(events.size(), 0);
        port.deliver(QByteArray(5, 'b')); // the new reply still raises its event
        QCoreApplication::processEvents();
        QCOMPARE(events.size(), 1);
    }

    // Of 600 bytes, 512 are kept and 88 are lost. Reading the input takes all that is held, which
    // leaves the count at 0.
    void inputBufferIsBounded()
    {
        FakeCommPort port;
        port.setInBufferSize(512);
        port.setPortOpen(true);
        port.deliver(QByteArray(600, 'x'));
        QCOMPARE(port.inBufferCount(), 512);
        QCOMPARE(port.input().size(), 512);
        QCOMPARE(port.inBufferCount(), 0);
    }

    // Three failures on one port, each reported by the signal: a refused open, an unplugged device
    // and a write to the closed port. The number 4 set at the start shows up in both names, COM4
    // and fake4.
    void failuresNameThePort()
    {
        FakeCommPort port;
        port.setCommPort(4);
        port.refuseOpen = QStringLiteral("没有这个端口");
        QSignalSpy failed(&port, &CommPort::portFailed);
        port.setPortOpen(true);
        QVERIFY(!port.portOpen());
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("COM4 (fake4)：没有这个端口"));

        // With the refusal cleared the port does open, so the second report can only come from the
        // unplugging.
        port.refuseOpen.clear();
        port.setPortOpen(true);
        port.unplug(QStringLiteral("适配器已拔出"));
        QVERIFY(!port.portOpen());
        QCOMPARE(failed.size(), 2);

        QVERIFY(!port.output(QByteArray(8, 'a')));
        QCOMPARE(failed.size(), 3);
        QCOMPARE(failed.last().first().toString(), QStringLiteral("COM4 (fake4)：端口未打开"));
    }

    // The stalled write makes the close fail. The slot reads the port's state at the moment of the
    // signal, which a spy would not record: a window that reacts by opening the port again must
    // find it closed already.
    void failedCloseIsReportedWithThePortClosed()
    {
        FakeCommPort port;
        port.stallWrites = true;
        QVERIFY(port.openIfClosed());
        QVERIFY(port.output(QByteArray(8, 'a')));
        QList<bool> openWhenReported;
        connect(&port, &CommPort::portFailed, this, [&] { openWhenReported << port.portOpen(); });
        QVERIFY(!port.closeIfOpen());
        QCOMPARE(openWhenReported, QList<bool>{false});
        QVERIFY(port.closeIfOpen()); // nothing open any more
        QCOMPARE(openWhenReported.size(), 1);
    }

    // What a window asks before it opens a port: who, by the name its window gave, holds that
    // port number open now. A closed port, an unnamed one, another number and the asking port
    // itself hold nothing.
    void heldOpenNamesTheHolder()
    {
        // None of these three is given a number, and the lookups below find them as port 1.
        FakeCommPort mainWindow;
        mainWindow.setHolder(QStringLiteral("主窗口"));
        FakeCommPort unnamed;
        FakeCommPort asking;
        asking.setHolder(QStringLiteral("寄存器读写"));
        QCOMPARE(CommPort::heldOpen(1, asking), nullptr);

        // Both ports are open on number 1, yet asking gets no holder: it is skipped as the one
        // that asks, and the other has no name to show. Asked the other way round, the same state
        // yields asking.
        unnamed.setPortOpen(true);
        asking.setPortOpen(true);
        QCOMPARE(CommPort::heldOpen(1, asking), nullptr);
        QCOMPARE(CommPort::heldOpen(1, unnamed), &asking);

        mainWindow.setPortOpen(true);
        QCOMPARE(CommPort::heldOpen(1, asking), &mainWindow);
        QCOMPARE(CommPort::heldOpen(2, asking), nullptr);
        mainWindow.unplug(QStringLiteral("gone"));
        QCOMPARE(CommPort::heldOpen(1, asking), nullptr);

        // Held by pointer so that the port can be destroyed while it is still open. The lookup
        // afterwards must not return a pointer to the destroyed port.
        auto panel = std::make_unique<FakeCommPort>();
        panel->setHolder(QStringLiteral("QLIX2412RM(Modbus协议) 面板"));
        panel->setCommPort(3);
        panel->setPortOpen(true);
        QCOMPARE(CommPort::heldOpen(3, asking)->holder(), QStringLiteral("QLIX2412RM(Modbus协议) 面板"));
        panel.reset();
        QCOMPARE(CommPort::heldOpen(3, asking), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestCommPort)
#include "test_commport.moc"
