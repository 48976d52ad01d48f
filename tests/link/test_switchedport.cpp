// SPDX-License-Identifier: GPL-3.0-or-later
// The factory's port opens whatever its number stands for at each opening: a serial device
// or a network line, in the same port object, told to the traffic monitor once either way.

#include "link/commport.h"
#include "link/serialportfactory.h"
#include "link/traffictap.h"
#include "tests/support/bytes.h"
#include "tests/support/ptyend.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

constexpr int IoTimeoutMs = 30'000; // a hung peer, not a measure

// A raw serial server of the loopback that answers every frame with reply.
class AnsweringServer
{
public:
    explicit AnsweringServer(QByteArray reply)
    {
        QVERIFY(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, reply] {
            QTcpSocket *socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reply] {
                received += socket->readAll();
                socket->write(reply);
            });
        });
    }
    [[nodiscard]] QString url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(server_.serverPort()); }
    QByteArray received;

private:
    QTcpServer server_;
};

struct SentFrames {
    int count = 0;
    QMetaObject::Connection connection = QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, [this](const TrafficFrame &frame) {
        count += frame.direction == TrafficFrame::Direction::Sent;
    });
    ~SentFrames() { QObject::disconnect(connection); }
};

} // namespace

class TestSwitchedPort : public QObject
{
    Q_OBJECT

private slots:
    void opensWhatItsNumberStandsFor()
    {
        PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        const QByteArray reply = withCrc(hex("01 03 02 00 07"));
        AnsweringServer server(reply);
        SerialPortFactory factory({{1, pty.path()}});
        const std::unique_ptr<CommPort> port = factory.create();
        factory.mapDevice(2, server.url()); // added after the port was made: it sees it at its next open
        QCOMPARE(factory.portDescriptions().at(1), server.url());
        SentFrames sent;
        QSignalSpy written(port.get(), &CommPort::outputWritten);
        QSignalSpy received(port.get(), &CommPort::onComm);
        const QByteArray request = withCrc(hex("01 03 00 00 00 01"));

        port->setCommPort(1);
        QCOMPARE(port->lineKind(), LineKind::Serial);
        QVERIFY(port->openIfClosed());
        port->setRThreshold(int(reply.size()));
        QVERIFY(port->output(request));
        QTRY_COMPARE_WITH_TIMEOUT(pty.received(), request, IoTimeoutMs);
        QVERIFY(pty.send(reply));
        QVERIFY(received.wait(IoTimeoutMs));
        QCOMPARE(port->input(), reply);
        QVERIFY(port->closeIfOpen());

        port->setCommPort(2);
        QCOMPARE(port->lineKind(), LineKind::Tcp);
        QCOMPARE(port->deviceName(), server.url());
        QVERIFY(port->openIfClosed());
        port->setRThreshold(int(reply.size()));
        QVERIFY(port->output(request));
        QVERIFY(received.wait(IoTimeoutMs));
        QCOMPARE(port->input(), reply);
        QCOMPARE(server.received, request);
        QVERIFY(port->closeIfOpen());

        // Each write left once, and the monitor heard of it once.
        QCOMPARE(written.count(), 2);
        QCOMPARE(sent.count, 2);
        QCOMPARE(received.count(), 2);
    }

    // A rate change of a serial line closes and reopens it at the new rate.
    void serialLineChangesRate()
    {
        PtyEnd pty;
        QVERIFY2(pty.error().isEmpty(), qPrintable(pty.error()));
        const std::unique_ptr<CommPort> port = SerialPortFactory({{1, pty.path()}}).create();
        port->setCommPort(1);
        port->setUpLine(9600);
        QVERIFY(port->openIfClosed());
        QVERIFY(!port->rateFixed());
        QString refusal;
        QVERIFY(port->changeRate(19200, &refusal));
        QVERIFY(refusal.isEmpty());
        QVERIFY(port->portOpen());
        QCOMPARE(port->settings(), QStringLiteral("19200,n,8,1"));
        QCOMPARE(port->networkAllowance(), std::chrono::milliseconds(0));
    }

    // A URL that is no network line is refused when the port opens, with the reason.
    void badUrlIsReported()
    {
        const std::unique_ptr<CommPort> port = SerialPortFactory({{4, QStringLiteral("tcp://gw")}}).create();
        port->setCommPort(4);
        QSignalSpy failed(port.get(), &CommPort::portFailed);
        QVERIFY(!port->openIfClosed());
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QVERIFY2(message.startsWith(QStringLiteral("COM4 (tcp://gw)：")) && message.contains(QStringLiteral("缺少端口号")),
                 qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(TestSwitchedPort)
#include "test_switchedport.moc"
