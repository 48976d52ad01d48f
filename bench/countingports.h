// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/portfactory.h"

// Hands on the ports of another factory, counting what each one made does.
namespace Bench {

struct PortCounts {
    int polls = 0;    // requests that left the port
    int replies = 0;  // receive events
    int failures = 0; // port failures
};

class CountingPorts : public PortFactory
{
public:
    CountingPorts(const PortFactory &inner, PortCounts &counts)
        : inner_(inner)
        , counts_(counts)
    {
    }

    [[nodiscard]] std::unique_ptr<CommPort> create() const override;
    [[nodiscard]] QStringList portDescriptions() const override { return inner_.portDescriptions(); }

private:
    const PortFactory &inner_;
    PortCounts &counts_;
};

} // namespace Bench
