#pragma once

#include "link/portfactory.h"

// The tool's factory: every window gets a port on the real serial line.
class SerialPortFactory : public PortFactory
{
public:
    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    // The device port number n maps to on this machine, or a text saying there is none.
    [[nodiscard]] QString deviceFor(int portNumber) const override;
};
