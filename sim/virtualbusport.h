// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/commport.h"
#include "sim/deliveryqueue.h"

class VirtualBus;

// A serial port whose line is a virtual bus. The modules hear each write, as one frame, at
// the rate the port was opened at; their replies come back paced as the bus's timing says.
// A write while a reply is still on the line collides with it (see VirtualBus). Closing or
// reopening the port drops replies still on their way, though they keep the line busy.
class VirtualBusPort : public CommPort
{
    Q_OBJECT

public:
    explicit VirtualBusPort(VirtualBus &bus, QObject *parent = nullptr);

    // What stands where a serial port names its device: "虚拟总线".
    [[nodiscard]] static QString busName() { return tr("虚拟总线"); }

    [[nodiscard]] QString deviceName() const override { return busName(); }
    // Replies still on their way; tests read when the next block is due.
    [[nodiscard]] const DeliveryQueue &deliveries() const { return queue_; }

protected:
    bool openDevice(QString &reason) override;
    bool closeDevice() override;
    Handed writeDevice(const QByteArray &bytes, QString &reason) override;

private:
    VirtualBus &bus_;
    DeliveryQueue queue_;
    int lineBaud_ = 0; // the rate at the last open: settings take effect when a port opens
};
