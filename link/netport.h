// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "link/netdelay.h"
#include "link/netline.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QList>

#include <chrono>
#include <memory>
#include <optional>

class QTcpSocket;
class QTimer;

// A port on a line behind Ethernet: a TCP connection to a serial server or a Modbus TCP
// gateway. The windows write RTU frames and read RTU frames; each kind puts on the wire what
// its server needs (NetPort::forLine).
//
// Opening starts the connection and returns: frames written meanwhile wait, and leave (the
// socket took them, sent at once with TCP_NODELAY) once the connection is ready, which for a
// kind that negotiates first is when its server has agreed. A line that cannot be reached
// within ConnectBound, a host not found, a refused connection, the server closing it, a
// connection lost (TCP keepalive finds a half-open one within seconds) each close the port
// and are reported once through portFailed(), naming the line.
//
// What the network adds to each answer's time is measured from the replies (NetDelay) unless
// fixed.
class NetPort : public CommPort
{
    Q_OBJECT

public:
    // How long a connection may take to be ready (opened, and negotiated where the kind does).
    static constexpr std::chrono::milliseconds ConnectBound{5000};
    // TCP keepalive: the idle time before the server is asked whether it is still there, how
    // often it is asked again and how many times, instead of the system's two hours.
    static constexpr std::chrono::seconds KeepAliveIdle{5};
    static constexpr std::chrono::seconds KeepAliveInterval{2};
    static constexpr int KeepAliveProbes = 3;

    [[nodiscard]] static std::unique_ptr<NetPort> forLine(const NetLine &line);
    ~NetPort() override;

    [[nodiscard]] const NetLine &line() const { return line_; }
    // Fixed at that (bounded by LineTime::LongestNetworkAllowance), or measured (nullopt).
    void setNetworkAllowance(std::optional<std::chrono::milliseconds> fixed);

    [[nodiscard]] QString deviceName() const override { return line_.url(); }
    [[nodiscard]] LineKind lineKind() const override { return line_.kind; }
    [[nodiscard]] std::chrono::milliseconds networkAllowance() const override;
    // Frames waiting for the connection, and what the socket has not handed to the system.
    [[nodiscard]] qint64 bytesToWrite() const override;

protected:
    explicit NetPort(NetLine line, QObject *parent = nullptr);

    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    Handed writeDevice(const QByteArray &bytes, QString &reason) override;

    // The kind's part. The connection is open: a kind that negotiates starts it and calls
    // ready() once frames may go; the others are ready at once.
    virtual void connected() { ready(); }
    // The wire bytes of an RTU frame a window wrote; nothing, with why, for one the kind
    // cannot carry.
    [[nodiscard]] virtual std::optional<QByteArray> framed(const QByteArray &rtu, QString &why) = 0;
    // Bytes from the server, as they came.
    virtual void fromServer(const QByteArray &bytes) = 0;

    // For the kind: bytes that go to the server now, ahead of any waiting frame.
    void sendNow(const QByteArray &wire);
    // Frames may go; waiting ones leave now.
    void ready();
    // The server asked for no more data until it says so again.
    void setSuspended(bool suspended);
    // RTU bytes for the windows; passed over before the connection's first frame has left.
    void deliver(const QByteArray &rtu);
    // A frame kept from the windows (a reply to no request, a gateway's word that no module
    // answered): shown on the traffic monitor as foreign.
    void passOver(const QByteArray &rtu, const QByteArray &header);
    // The server broke its protocol: nothing more from it can be trusted. Closes and reports.
    void protocolBroken(const QString &reason);
    void sawRoundTrip(std::chrono::microseconds roundTrip) { delay_.sawRoundTrip(roundTrip); }
    [[nodiscard]] bool isReady() const { return ready_; }

private:
    struct Waiting {
        QByteArray wire;
        int lineBytes; // the RTU frame's length, which the serial side takes
    };

    void onConnected();
    void onReadable();
    void onWritten();
    void onError(QAbstractSocket::SocketError error);
    void onBoundPassed();
    void sendFrame(const Waiting &frame);
    void checkOutputLeft();
    void dropSocket();
    void failNow(const QString &reason);
    [[nodiscard]] QString errorReason(QAbstractSocket::SocketError error) const;

    NetLine line_;
    QTcpSocket *socket_ = nullptr; // of the current opening
    QTimer *bound_;                // the connection must be ready within ConnectBound
    QElapsedTimer connecting_;
    bool ready_ = false;
    bool suspended_ = false;
    bool outputOwed_ = false;      // a write's bytes did not leave at once: outputWritten() is due
    QList<Waiting> waiting_;
    qint64 waitingBytes_ = 0;
    NetDelay delay_;
    std::optional<std::chrono::milliseconds> fixedAllowance_;
    // The frame that left last: its reply's lateness is measured once, when the byte the
    // receive event waits for arrives.
    QElapsedTimer sentAt_;
    int sentLineBytes_ = 0;
    int receivedSinceSent_ = 0;
    bool lateToMeasure_ = false;
};
