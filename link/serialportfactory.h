// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portfactory.h"
#include "link/portmap.h"

// The tool's factory: every window gets a port on the real serial line.
class SerialPortFactory : public PortFactory
{
public:
    // explicitDevices: the device each port number named on the command line opens
    // (--device N=DEVICE), instead of the listed port of that number.
    explicit SerialPortFactory(PortMap::ExplicitDevices explicitDevices = {});

    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    // A system console among them is marked as one that is never opened.
    [[nodiscard]] QStringList portDescriptions() const override;

private:
    PortMap::ExplicitDevices explicitDevices_;
};
