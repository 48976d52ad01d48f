#include "tests/support/fakecommport.h"

#include <QSignalSpy>
#include <QTest>

// The receive-event rules every window relies on, on the state the port base keeps.
class TestCommPort : public QObject
{
    Q_OBJECT

private slots:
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

        port.refuseOpen.clear();
        port.setPortOpen(true);
        port.unplug(QStringLiteral("适配器已拔出"));
        QVERIFY(!port.portOpen());
        QCOMPARE(failed.size(), 2);

        QVERIFY(!port.output(QByteArray(8, 'a')));
        QCOMPARE(failed.size(), 3);
        QCOMPARE(failed.last().first().toString(), QStringLiteral("COM4 (fake4)：端口未打开"));
    }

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
};

QTEST_GUILESS_MAIN(TestCommPort)
#include "test_commport.moc"
