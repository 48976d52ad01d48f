// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <optional>

class VirtualBus;

// Serves the virtual bus on a TCP port, beside the pseudo-terminal, to any number of
// masters at once, at the server's own line rate (as a server in a cabinet does):
//  - Raw: a serial server, RTU frames as they are, framed by the silence after them
//    (BusListener);
//  - Gateway: a Modbus TCP gateway, each MBAP request asked of the module whose address is
//    its unit id and answered under the same transaction id, exception 0x0B when no module
//    answers (or its reply is garbled), nothing for a broadcast.
class NetBusServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Raw, Gateway };

    NetBusServer(VirtualBus &bus, Mode mode, int baud, QObject *parent = nullptr);

    // Listens on every address of this machine (port 0: a free one); the port listened on,
    // or nothing with error set when it is taken.
    [[nodiscard]] std::optional<quint16> listen(quint16 port, QString &error);

private:
    void accept();
    void serveRaw(QTcpSocket *socket);
    void serveGateway(QTcpSocket *socket);

    VirtualBus &bus_;
    Mode mode_;
    int baud_;
    QTcpServer server_;
};
