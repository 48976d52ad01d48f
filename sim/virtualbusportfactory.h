// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portfactory.h"

class VirtualBus;

// Ports on one virtual bus, whatever port number a window picks.
class VirtualBusPortFactory : public PortFactory
{
public:
    explicit VirtualBusPortFactory(VirtualBus &bus)
        : bus_(bus)
    {
    }

    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    [[nodiscard]] QStringList portDescriptions() const override;

private:
    VirtualBus &bus_;
};
