// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/lineoption.h"

#include <memory>

class CommPort;
class VirtualBus;

// The port of the line a --port names: a serial port by number (mapped as the tool maps
// COM1 … COM9) or by device, a network line by its URL, or the virtual bus with the demo's
// modules, paced as a real line.
class NamedLine
{
public:
    explicit NamedLine(const LineOption &option);
    ~NamedLine();

    [[nodiscard]] CommPort &port() const { return *port_; }
    // The line's port, handed over once to one that owns it (the search's driver); it must
    // go before the line does, whose bus it may be attached to.
    [[nodiscard]] std::unique_ptr<CommPort> takePort();

private:
    std::unique_ptr<VirtualBus> bus_;
    std::unique_ptr<CommPort> port_;
};
