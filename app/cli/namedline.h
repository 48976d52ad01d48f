#pragma once

#include "app/cli/lineoption.h"

#include <memory>

class CommPort;
class VirtualBus;

// The port of the line a --port names: a serial port by number (mapped as the tool maps
// COM1 … COM9) or by device, or the virtual bus with the demo's modules, paced as a real
// line.
class NamedLine
{
public:
    explicit NamedLine(const LineOption &option);
    ~NamedLine();

    [[nodiscard]] CommPort &port() const { return *port_; }

private:
    std::unique_ptr<VirtualBus> bus_;
    std::unique_ptr<CommPort> port_; // after the bus it may be attached to, so it goes first
};
