// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/deliveryqueue.h"
#include "sim/rtuframer.h"

#include <QObject>
#include <QTimer>

#include <functional>

class VirtualBus;

// One master's side of the virtual bus: frames what the master writes by the silence after
// it (timed on the bus clock, since neither a pseudo-terminal nor a socket carries line
// timing), lets the modules at the line's rate answer, and hands out their replies paced as
// the bus says. A master that writes two requests within the gap, which a real line would
// run together too, is heard as one frame and not answered.
class BusListener : public QObject
{
    Q_OBJECT

public:
    using Rate = std::function<int()>;

    BusListener(VirtualBus &bus, Rate rate, QObject *parent = nullptr);

    // Bytes the master wrote, now.
    void heard(const QByteArray &bytes);
    // A pause in what the master writes (nothing more to read for now).
    void quiet();

signals:
    void reply(const QByteArray &bytes);

private:
    void frameEnded();
    void hear(const QByteArray &frame);

    VirtualBus &bus_;
    Rate rate_;
    RtuFramer framer_;
    DeliveryQueue queue_;
    QTimer frameEnd_;
};
