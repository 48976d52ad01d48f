#pragma once

#include "link/portfactory.h"

// The tool's factory: every window gets a port on the real serial line.
class SerialPortFactory : public PortFactory
{
public:
    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    [[nodiscard]] QStringList portDescriptions() const override;
};
