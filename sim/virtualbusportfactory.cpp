// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/virtualbusportfactory.h"

#include "sim/virtualbusport.h"

// Makes a new port at each call, all on the same bus, which must outlive them.
std::unique_ptr<CommPort> VirtualBusPortFactory::create() const
{
    return std::make_unique<VirtualBusPort>(bus_);
}

QStringList VirtualBusPortFactory::portDescriptions() const
{
    // Each port number shows the same name.
    return QStringList(PortNumbers, VirtualBusPort::busName());
}
