// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portfactory.h"
#include "link/portmap.h"

#include <chrono>
#include <memory>
#include <optional>

// The tool's factory: every window gets a port on the real line, a serial device of this
// machine or a line behind Ethernet, whichever its number stands for when it opens (SwitchedPort).
class SerialPortFactory : public PortFactory
{
public:
    // How the ports drive the device: QSerialPort on every system, or termios on Linux,
    // which wakes the tool once a whole answer has come rather than at every chunk of it.
    enum class Driver { QSerialPort, Termios };
    // What the tool uses here: termios on Linux, where it costs less a poll.
    static constexpr Driver NativeDriver =
#ifdef Q_OS_LINUX
        Driver::Termios;
#else
        Driver::QSerialPort;
#endif

    // explicitDevices: the device each port number named on the command line opens
    // (--device N=DEVICE), instead of the listed port of that number; a device may be a
    // network line's URL (NetLine).
    explicit SerialPortFactory(PortMap::ExplicitDevices explicitDevices = {}, Driver driver = NativeDriver);

    // From now on number stands for device (a path or a network line's URL), for every port
    // of this factory at its next open and in portDescriptions().
    void mapDevice(int number, const QString &device);
    // What network lines add to every answer's time: measured unless fixed
    // (--network-allowance), at most LineTime::LongestNetworkAllowance. For ports created
    // afterwards.
    void setNetworkAllowance(std::optional<std::chrono::milliseconds> allowance) { networkAllowance_ = allowance; }

    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    // A system console among them is marked as one that is never opened.
    [[nodiscard]] QStringList portDescriptions() const override;

private:
    std::shared_ptr<PortMap::ExplicitDevices> explicitDevices_;
    Driver driver_;
    std::optional<std::chrono::milliseconds> networkAllowance_;
};
