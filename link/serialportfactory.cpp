// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/serialportfactory.h"

#include "link/switchedport.h"
#include "link/portmap.h"
#include "link/serialcommport.h"
#include "link/systemconsole.h"
#ifdef Q_OS_LINUX
#include "link/termioscommport.h"
#endif

#include <QCoreApplication>

#include <utility>

// Builds ports that can be switched between devices, and describes the numbered ports for display.
// The table of named devices is held through a shared pointer that create() hands to each port, so
// mapDevice() changes the same table those ports were given. The driver choice is fixed at
// construction and matters on Linux only; other systems use SerialCommPort.
SerialPortFactory::SerialPortFactory(PortMap::ExplicitDevices explicitDevices, Driver driver)
    : explicitDevices_(std::make_shared<PortMap::ExplicitDevices>(std::move(explicitDevices)))
    , driver_(driver)
{
}

std::unique_ptr<CommPort> SerialPortFactory::create() const
{
    // The driver is captured by value, so the port can make its device port even after the factory
    // is gone.
    auto port = std::make_unique<SwitchedPort>([driver = driver_]() -> std::unique_ptr<DevicePort> {
#ifdef Q_OS_LINUX
        if (driver == Driver::Termios)
            return std::make_unique<TermiosCommPort>();
#else
        Q_UNUSED(driver);
#endif
        return std::make_unique<SerialCommPort>();
    });
    port->setExplicitDevices(explicitDevices_);
    port->setNetworkAllowance(networkAllowance_);
    return port;
}

void SerialPortFactory::mapDevice(int number, const QString &device)
{
    // A number already in the table has its device replaced.
    explicitDevices_->insert(number, device);
}

QStringList SerialPortFactory::portDescriptions() const
{
    // Read once before the loop, so that all ports are judged against the same consoles.
    const SystemConsole::Consoles consoles = SystemConsole::ofThisMachine();
    QStringList descriptions;
    for (const QString &device : PortMap::devices(PortNumbers, *explicitDevices_)) {
        const QString shown = PortMap::displayName(device);
        // The test needs the device itself, not the text made for display.
        descriptions << (SystemConsole::isConsole(device, consoles)
                             ? QCoreApplication::translate("SerialPortFactory", "%1 (系统控制台，不可用)").arg(shown)
                             : shown);
    }
    return descriptions;
}
