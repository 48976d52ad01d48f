// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portfactory.h"
#include "link/portmap.h"

// The tool's factory: every window gets a port on the real serial line.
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
    // (--device N=DEVICE), instead of the listed port of that number.
    explicit SerialPortFactory(PortMap::ExplicitDevices explicitDevices = {}, Driver driver = NativeDriver);

    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    // A system console among them is marked as one that is never opened.
    [[nodiscard]] QStringList portDescriptions() const override;

private:
    PortMap::ExplicitDevices explicitDevices_;
    Driver driver_;
};
