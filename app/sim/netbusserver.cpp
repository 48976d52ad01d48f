// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/netbusserver.h"

#include "app/sim/buslistener.h"
#include "link/mbapframing.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"

#include <QTcpSocket>

#include <memory>

namespace {

// Offers the bus's modules over TCP to several clients at once. accept() wires up each socket by
// mode: serveRaw() gives it a BusListener that frames by silence, and serveGateway() gives it a
// reader that cuts out MBAP requests, each asked of the bus and answered in turn. What belongs to
// one client lives as long as its socket, which deletes itself after disconnecting, while the bus
// and the rate are shared.
constexpr quint8 ExceptionFlag = 0x80;
constexpr quint8 TargetFailedToRespond = 0x0B;

} // namespace

NetBusServer::NetBusServer(VirtualBus &bus, Mode mode, int baud, QObject *parent)
    : QObject(parent)
    , bus_(bus)
    , mode_(mode)
    , baud_(baud)
{
    connect(&server_, &QTcpServer::newConnection, this, &NetBusServer::accept);
}

std::optional<quint16> NetBusServer::listen(quint16 port, QString &error)
{
    if (server_.listen(QHostAddress::Any, port))
        return server_.serverPort();
    error = tr("TCP 端口 %1：%2").arg(port).arg(server_.errorString());
    return std::nullopt;
}

void NetBusServer::accept()
{
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        // Turns off Nagle's algorithm, which could hold back a short reply to join it with later
        // bytes.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (mode_ == Mode::Raw)
            serveRaw(socket);
        else
            serveGateway(socket);
    }
}

void NetBusServer::serveRaw(QTcpSocket *socket)
{
    // A child of the socket, so it is deleted with it.
    auto *listener = new BusListener(bus_, [baud = baud_] { return baud; }, socket);
    connect(socket, &QTcpSocket::readyRead, listener, [socket, listener] {
        listener->heard(socket->readAll());
        listener->quiet();
    });
    connect(listener, &BusListener::reply, socket, [socket](const QByteArray &bytes) { socket->write(bytes); });
}

void NetBusServer::serveGateway(QTcpSocket *socket)
{
    auto reader = std::make_shared<Mbap::Reader>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader] {
        const Mbap::Reader::Chunk chunk = reader->read(socket->readAll());
        for (const Mbap::Frame &request : chunk.frames) {
            // Asked before the unit is looked at, since a broadcast must still reach the modules.
            const std::optional<SimReply> reply = bus_.transact(request.rtu(), baud_);
            if (request.unit == 0)
                continue; // a broadcast is carried out unanswered
            // The shortest RTU frame is 4 bytes: address, function and two of CRC. Otherwise an
            // exception is made up: function 0x03 asked of unit 6 gives 06 83 0B, with two zero
            // bytes in the place of the CRC.
            Mbap::Frame answer;
            if (reply && reply->bytes.size() >= 4 && RtuFrame::crcMatches(reply->bytes))
                answer = *Mbap::fromRtu(reply->bytes, request.transaction);
            else
                answer = *Mbap::fromRtu(QByteArray(1, char(request.unit))
                                            + char(quint8(request.pdu.at(0)) | ExceptionFlag)
                                            + char(TargetFailedToRespond) + QByteArray(2, 0),
                                        request.transaction);
            // Answers written before a framing violation still go out, as disconnectFromHost()
            // waits for pending data.
            socket->write(Mbap::wire(answer));
        }
        // A client that breaks the framing has nothing more to say that can be read.
        if (chunk.violation)
            socket->disconnectFromHost();
    });
}
