#include "app/scan/scanline.h"

#include "link/commport.h"
#include "link/serialportfactory.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"

namespace {
// A device named on the command line is opened as this port number, as the tool opens a
// device given with --device 1=DEVICE; messages about it name that number.
constexpr int DevicePortNumber = 1;
} // namespace

ScanLine::ScanLine(const ScanOptions &options)
{
    switch (options.port) {
    case ScanOptions::Port::Virtual:
        bus_ = std::make_unique<VirtualBus>(LineTiming::RealTime);
        bus_->addModules(demoModules());
        port_ = VirtualBusPortFactory(*bus_).create();
        break;
    case ScanOptions::Port::Device:
        port_ = SerialPortFactory({{DevicePortNumber, options.device}}).create();
        port_->setCommPort(DevicePortNumber);
        break;
    case ScanOptions::Port::Number:
        port_ = SerialPortFactory().create();
        port_->setCommPort(options.portNumber);
        break;
    }
}

ScanLine::~ScanLine() = default;

std::unique_ptr<CommPort> ScanLine::takePort()
{
    return std::move(port_);
}
