#pragma once

#include "app/scan/scanoptions.h"

#include <memory>

class CommPort;
class VirtualBus;

// The line a scan runs on: a serial port by number (mapped as the tool maps COM1 … COM9)
// or by device, or the virtual bus with the demo's modules, paced as a real line.
class ScanLine
{
public:
    explicit ScanLine(const ScanOptions &options);
    ~ScanLine();

    // The line's port, handed over once; it must go before the line does, whose bus it may
    // be attached to.
    [[nodiscard]] std::unique_ptr<CommPort> takePort();

private:
    std::unique_ptr<VirtualBus> bus_;
    std::unique_ptr<CommPort> port_;
};
