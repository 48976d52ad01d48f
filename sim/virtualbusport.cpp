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

bool VirtualBusPort::writeDevice(const QByteArray &bytes, QString &)
{
    // The line is idle between writes, so each write is one frame to the modules.
    if (const std::optional<SimReply> reply = bus_.transact(bytes, lineBaud_))
        queue_.schedule(DeliveryPlan::plan(bytes.size(), *reply, lineBaud_, bus_.timing()));
    return true;
}
