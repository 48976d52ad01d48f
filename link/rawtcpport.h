// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/netport.h"

// tcp://: a raw serial server. The RTU frames go and come as they are, CRC included; the
// server's rate is its own.
class RawTcpPort : public NetPort
{
    Q_OBJECT

public:
    explicit RawTcpPort(NetLine line, QObject *parent = nullptr)
        : NetPort(std::move(line), parent)
    {
    }

protected:
    [[nodiscard]] std::optional<QByteArray> framed(const QByteArray &rtu, QString &) override { return rtu; }
    void fromServer(const QByteArray &bytes) override { deliver(bytes); }
};
