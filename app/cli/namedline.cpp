// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/namedline.h"

#include "link/commport.h"
#include "link/serialportfactory.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"

namespace {
// A device or network line named on the command line is opened as this port number, as the
// tool opens one given with --device 1=DEVICE; messages about it name that number.
constexpr int DevicePortNumber = 1;
} // namespace

NamedLine::NamedLine(const LineOption &option)
{
    switch (option.port) {
    case LineOption::Port::Virtual:
        bus_ = std::make_unique<VirtualBus>(LineTiming::RealTime);
        bus_->addModules(demoModules());
        port_ = VirtualBusPortFactory(*bus_).create();
        break;
    case LineOption::Port::Device:
    case LineOption::Port::Number: {
        const bool named = option.port == LineOption::Port::Device;
        SerialPortFactory ports(named ? PortMap::ExplicitDevices{{DevicePortNumber, option.device}}
                                      : PortMap::ExplicitDevices());
        ports.setNetworkAllowance(option.networkAllowance);
        port_ = ports.create();
        port_->setCommPort(named ? DevicePortNumber : option.portNumber);
        break;
    }
    }
}

NamedLine::~NamedLine() = default;

std::unique_ptr<CommPort> NamedLine::takePort()
{
    return std::move(port_);
}
