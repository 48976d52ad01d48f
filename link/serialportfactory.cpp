// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serialportfactory.h"

#include "link/portmap.h"
#include "link/serialcommport.h"
#include "link/systemconsole.h"

#include <QCoreApplication>

#include <utility>

SerialPortFactory::SerialPortFactory(PortMap::ExplicitDevices explicitDevices)
    : explicitDevices_(std::move(explicitDevices))
{
}

std::unique_ptr<CommPort> SerialPortFactory::create() const
{
    auto port = std::make_unique<SerialCommPort>();
    port->setExplicitDevices(explicitDevices_);
    return port;
}

QStringList SerialPortFactory::portDescriptions() const
{
    const SystemConsole::Consoles consoles = SystemConsole::ofThisMachine();
    QStringList descriptions;
    for (const QString &device : PortMap::devices(PortNumbers, explicitDevices_)) {
        const QString shown = PortMap::displayName(device);
        descriptions << (SystemConsole::isConsole(device, consoles)
                             ? QCoreApplication::translate("SerialPortFactory", "%1 (系统控制台，不可用)").arg(shown)
                             : shown);
    }
    return descriptions;
}
