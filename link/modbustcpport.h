// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/mbapframing.h"
#include "link/netport.h"

#include <optional>

class QTimer;

// mbtcp://: a Modbus TCP gateway. Each RTU frame a window writes goes as its PDU under an
// MBAP header (a new transaction id, protocol 0, the length, the address as the unit id),
// without its CRC; a reply to it comes back to the windows as the RTU frame the module would
// have sent. A reply is matched by its transaction id and unit: one to no request
// outstanding (a late or a repeated one) is passed over. A gateway's exception 0x0A or 0x0B
// says that no module answered: the windows hear nothing, as on a serial line.
class ModbusTcpPort : public NetPort
{
    Q_OBJECT

public:
    // The gateway's exceptions that say that no module is there.
    static constexpr quint8 PathUnavailable = 0x0A;
    static constexpr quint8 TargetFailedToRespond = 0x0B;
    // A frame begun must be whole within this: the rest of a gateway's frame is not held
    // back by a line, only by the network.
    static constexpr std::chrono::milliseconds FrameBound{1000};

    explicit ModbusTcpPort(NetLine line, QObject *parent = nullptr);

    [[nodiscard]] QByteArray wireHeader(Wire direction) const override;

protected:
    void connected() override;
    [[nodiscard]] std::optional<QByteArray> framed(const QByteArray &rtu, QString &why) override;
    void fromServer(const QByteArray &bytes) override;

private:
    struct Outstanding {
        quint16 transaction;
        quint8 unit;
        quint8 function;
    };

    void take(const Mbap::Frame &frame);

    Mbap::Reader reader_;
    QTimer *frameBound_;
    quint16 transaction_ = 0;
    std::optional<Outstanding> outstanding_;
    QByteArray sentHeader_;
    QByteArray receivedHeader_;
};
