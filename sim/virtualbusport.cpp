// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/virtualbusport.h"

#include "sim/virtualbus.h"

VirtualBusPort::VirtualBusPort(VirtualBus &bus, QObject *parent)
    : CommPort(parent)
    , bus_(bus)
    , queue_(bus)
{
    connect(&queue_, &DeliveryQueue::due, this, &VirtualBusPort::received);
}

bool VirtualBusPort::openDevice(QString &)
{
    queue_.clear();
    lineBaud_ = baudRate();
    return true;
}

bool VirtualBusPort::closeDevice()
{
    queue_.clear();
    return true;
}

CommPort::Handed VirtualBusPort::writeDevice(const QByteArray &bytes, QString &)
{
    // What is in by now is handed over first, as a UART holds it before the next write.
    queue_.deliverDue();
    // A whole write is one frame to the modules.
    queue_.schedule(bus_.write(bytes, lineBaud_));
    return Handed::Left;
}
