// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/netport.h"

#include "link/linetime.h"
#include "link/logging.h"
#include "link/modbustcpport.h"
#include "link/rawtcpport.h"
#include "link/rfc2217port.h"
#include "link/traffictap.h"

#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

using namespace std::chrono;

namespace {

// These texts are only marked for translation here; tr() translates them when a failure is
// reported.
constexpr char HostNotFound[] = QT_TRANSLATE_NOOP("NetPort", "找不到主机 %1");
constexpr char Refused[] = QT_TRANSLATE_NOOP("NetPort", "%1 拒绝连接：端口 %2 上没有服务");
constexpr char ServerClosed[] = QT_TRANSLATE_NOOP("NetPort", "服务器关闭了连接");
constexpr char ConnectionLost[] = QT_TRANSLATE_NOOP("NetPort", "与服务器的连接中断（%1）");
constexpr char NotReached[] = QT_TRANSLATE_NOOP("NetPort", "%1 秒内未能连接到服务器");
constexpr char NotNegotiated[] = QT_TRANSLATE_NOOP("NetPort", "服务器 %1 秒内没有完成协商");
constexpr char NetworkFailure[] = QT_TRANSLATE_NOOP("NetPort", "网络错误（%1）");
constexpr char NeverSent[] = QT_TRANSLATE_NOOP("NetPort", "连接尚未就绪，待发的数据未能发出");

// A half-open connection (the server's machine gone, a cable pulled behind a switch) is
// found within seconds rather than the system's two hours.
void keepAlive(QTcpSocket &socket)
{
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef Q_OS_UNIX
    // The options are set on the descriptor itself, so the socket must be connected by now. With 5
    // s idle and 3 probes 2 s apart, a silent peer is given up after about 11 s.
    const auto fd = int(socket.socketDescriptor());
    const int idle = int(NetPort::KeepAliveIdle.count());
    const int interval = int(NetPort::KeepAliveInterval.count());
    const int probes = NetPort::KeepAliveProbes;
#ifdef TCP_KEEPIDLE
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
#elif defined(TCP_KEEPALIVE)
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_KEEPALIVE, &idle, sizeof idle);
#endif
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    (void)::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
#endif
}

} // namespace

// Gives a null pointer for a serial line, so a caller must check the result.
std::unique_ptr<NetPort> NetPort::forLine(const NetLine &line)
{
    switch (line.kind) {
    case LineKind::Serial:
        break;
    case LineKind::Tcp:
        return std::make_unique<RawTcpPort>(line);
    case LineKind::Rfc2217:
        return std::make_unique<Rfc2217Port>(line);
    case LineKind::ModbusTcp:
        return std::make_unique<ModbusTcpPort>(line);
    }
    return nullptr;
}

NetPort::NetPort(NetLine line, QObject *parent)
    : CommPort(parent)
    , line_(std::move(line))
    , bound_(new QTimer(this))
{
    bound_->setObjectName(QStringLiteral("connectBound"));
    // One shot for each opening: openDevice() starts it, and ready(), closeDevice() or failNow()
    // stops it.
    bound_->setSingleShot(true);
    connect(bound_, &QTimer::timeout, this, &NetPort::onBoundPassed);
}

NetPort::~NetPort()
{
    // Cuts the socket's signals off while the members its slots use still exist. As a child it
    // would otherwise live until the base class is destroyed.
    dropSocket();
}

void NetPort::setNetworkAllowance(std::optional<milliseconds> fixed)
{
    // A negative value becomes 0. nullopt returns to the measured allowance, which went on being
    // measured meanwhile.
    fixedAllowance_ = fixed ? std::optional(std::clamp(*fixed, 0ms, LineTime::LongestNetworkAllowance)) : std::nullopt;
}

milliseconds NetPort::networkAllowance() const
{
    return fixedAllowance_.value_or(delay_.allowance());
}

qint64 NetPort::bytesToWrite() const
{
    return waitingBytes_ + (socket_ ? socket_->bytesToWrite() : 0);
}

bool NetPort::openDevice(QString &reason)
{
    Q_UNUSED(reason); // every failure of a connection comes from the event loop
    // A socket left from an earlier opening goes first, so that none of its signals reach the new
    // one.
    dropSocket();
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &NetPort::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &NetPort::onReadable);
    connect(socket_, &QTcpSocket::bytesWritten, this, &NetPort::onWritten);
    connect(socket_, &QTcpSocket::errorOccurred, this, &NetPort::onError);
    // The round trip of the connection counts from the address found, not the name looked up.
    connect(socket_, &QTcpSocket::hostFound, this, [this] { connecting_.start(); });
    // The state is reset before connectToHost(), which may already raise an error. delay_ is kept,
    // so what earlier openings measured still counts.
    ready_ = false;
    suspended_ = false;
    outputOwed_ = false;
    lateToMeasure_ = false;
    // Until sendFrame() starts this clock again, deliver() passes over whatever the server sends.
    sentAt_.invalidate();
    waiting_.clear();
    waitingBytes_ = 0;
    connecting_.start();
    // Started before connecting: a failure raised at once stops it through failNow(), and it
    // cannot fire later for a dead connection.
    bound_->start(ConnectBound);
    qCDebug(lcLink, "COM%d connecting to %s", commPort(), qUtf8Printable(line_.url()));
    socket_->connectToHost(line_.host, line_.port);
    // A failure the socket raised at once has been reported.
    return socket_ != nullptr;
}

bool NetPort::closeDevice()
{
    bound_->stop();
    // Frames still waiting for the connection are lost by the close, so they count as not sent.
    // This is read before dropSocket() empties the list. After failNow() the list is empty and
    // there is no socket, so the close reports nothing more.
    bool sent = waiting_.isEmpty();
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesToWrite() > 0) {
        // What the socket holds goes to the system, which sends it after the close.
        (void)socket_->waitForBytesWritten(int(LineTime::DrainMargin.count()));
        sent = sent && socket_->bytesToWrite() == 0;
    }
    dropSocket();
    if (!sent)
        report(tr(NeverSent));
    return sent;
}

void NetPort::dropSocket()
{
    if (!socket_)
        return;
    // Disconnected before abort(), whose own signals would otherwise come back into this port
    // during the teardown.
    socket_->disconnect(this);
    socket_->abort();
    // Perhaps inside one of its own signals.
    socket_->deleteLater();
    socket_ = nullptr;
    ready_ = false;
    waiting_.clear();
    waitingBytes_ = 0;
}

CommPort::Handed NetPort::writeDevice(const QByteArray &bytes, QString &reason)
{
    const std::optional<QByteArray> wire = framed(bytes, reason);
    if (!wire)
        return Handed::Refused;
    // Both lengths are kept. An 8-byte RTU request to a Modbus TCP gateway is 12 bytes on the wire
    // (7 of header, 5 of PDU), but its line time is that of 8 bytes.
    const Waiting frame{*wire, int(bytes.size())};
    // A frame also queues behind waiting ones, or it would overtake them.
    if (ready_ && !suspended_ && waiting_.isEmpty())
        sendFrame(frame);
    else {
        waiting_.append(frame);
        waitingBytes_ += frame.wire.size();
    }
    // Set after the flush, so that a frame that left within it is told by Left alone, without a
    // later outputWritten(). Bytes still held from earlier writes count too.
    outputOwed_ = bytesToWrite() > 0;
    return outputOwed_ ? Handed::Held : Handed::Left;
}

void NetPort::sendFrame(const Waiting &frame)
{
    socket_->write(frame.wire);
    (void)socket_->flush();
    // Restarted by each frame: when several leave together, lateness is measured from the last.
    sentAt_.start();
    sentLineBytes_ = frame.lineBytes;
    receivedSinceSent_ = 0;
    lateToMeasure_ = true;
}

void NetPort::sendNow(const QByteArray &wire)
{
    if (!socket_)
        return;
    socket_->write(wire);
    (void)socket_->flush();
}

void NetPort::ready()
{
    bound_->stop();
    ready_ = true;
    qCDebug(lcLink, "COM%d (%s) ready, %lld ms allowed for the network", commPort(), qUtf8Printable(line_.url()),
            qlonglong(networkAllowance().count()));
    // ready_ must be set first, or this returns without sending. A suspension asked for during the
    // negotiation still holds the frames back.
    setSuspended(suspended_);
}

void NetPort::setSuspended(bool suspended)
{
    suspended_ = suspended;
    if (!ready_ || suspended_)
        return;
    while (!waiting_.isEmpty()) {
        // Taken off the list and out of the count before it is sent, so that bytesToWrite() does
        // not count it twice if a signal arrives during the write.
        const Waiting frame = waiting_.takeFirst();
        waitingBytes_ -= frame.wire.size();
        sendFrame(frame);
    }
    checkOutputLeft();
}

void NetPort::onConnected()
{
    sawRoundTrip(duration_cast<microseconds>(nanoseconds(connecting_.nsecsElapsed())));
    // A frame has left once the socket took it: no waiting to fill a segment.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Possible only now that the connection has its descriptor.
    keepAlive(*socket_);
    connected();
}

void NetPort::onReadable()
{
    if (socket_)
        fromServer(socket_->readAll());
}

void NetPort::onWritten()
{
    checkOutputLeft();
}

void NetPort::checkOutputLeft()
{
    if (outputOwed_ && bytesToWrite() == 0) {
        // Cleared before the signal, since a slot may write again and set it anew.
        outputOwed_ = false;
        emit outputWritten();
    }
}

void NetPort::deliver(const QByteArray &rtu)
{
    // Before the first frame of a connection has left, nothing can be an answer.
    if (!sentAt_.isValid()) {
        passOver(rtu, {});
        return;
    }
    // The byte the receive event waits for is here: how late it is, against the end of the
    // line time of the frame that left last and of the bytes awaited.
    const int awaited = bytesAwaited();
    // Measured only when this piece holds the awaited byte; a shorter piece just adds to the
    // count. With 8 bytes sent, 5 received and 2 awaited, the line time is that of 8 bytes out and
    // 7 back. A reply faster than that gives a negative value, which NetDelay takes as 0.
    if (lateToMeasure_ && awaited > 0 && rtu.size() >= awaited) {
        lateToMeasure_ = false;
        const microseconds lineEnd =
            LineTime::roundTrip(sentLineBytes_, receivedSinceSent_ + awaited, baudRate(), 0ms);
        delay_.replyLate(duration_cast<microseconds>(nanoseconds(sentAt_.nsecsElapsed())) - lineEnd);
    }
    // Counted before the bytes are passed on: a window may answer them by writing its next frame,
    // which resets the count, and these bytes must not be added to that frame's reply.
    receivedSinceSent_ += int(rtu.size());
    receivedInEventLoop(rtu);
}

void NetPort::passOver(const QByteArray &rtu, const QByteArray &header)
{
    qCDebug(lcLink, "COM%d (%s) passes over %s (%s)", commPort(), qUtf8Printable(line_.url()),
            rtu.toHex(' ').constData(), header.toHex(' ').constData());
    // The record is made only while someone listens.
    if (TrafficTap::listening())
        TrafficTap::instance().passedOver(commPort(), deviceName(), rtu, lineKind(), header);
}

void NetPort::protocolBroken(const QString &reason)
{
    failNow(reason);
}

void NetPort::failNow(const QString &reason)
{
    if (!socket_)
        return; // reported already
    bound_->stop();
    dropSocket(); // nothing more is sent: the close has nothing to wait for
    deviceFailed(reason);
}

void NetPort::onBoundPassed()
{
    const QString seconds = QString::number(duration_cast<std::chrono::seconds>(ConnectBound).count());
    // ready() stops the timer, so a socket still connected here is one whose negotiation did not
    // finish.
    const bool open = socket_ && socket_->state() == QAbstractSocket::ConnectedState;
    failNow(open ? tr(NotNegotiated).arg(seconds) : tr(NotReached).arg(seconds));
}

void NetPort::onError(QAbstractSocket::SocketError error)
{
    qCDebug(lcLink, "COM%d (%s): %s", commPort(), qUtf8Printable(line_.url()),
            qUtf8Printable(socket_ ? socket_->errorString() : QString()));
    // The reason is built before failNow() runs, because it reads the error text from the socket
    // that failNow() drops.
    failNow(errorReason(error));
}

QString NetPort::errorReason(QAbstractSocket::SocketError error) const
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return tr(HostNotFound).arg(line_.host);
    case QAbstractSocket::ConnectionRefusedError:
        return tr(Refused).arg(line_.host, QString::number(line_.port));
    case QAbstractSocket::RemoteHostClosedError:
        return tr(ServerClosed);
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        return tr(ConnectionLost).arg(socket_ ? socket_->errorString() : QString());
    default:
        return tr(NetworkFailure).arg(socket_ ? socket_->errorString() : QString());
    }
}
