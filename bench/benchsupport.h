#pragma once

#include <QString>

#include <chrono>
#include <functional>

// Figures a benchmark prints: CPU time of this process and its peak resident memory.
namespace Bench {

[[nodiscard]] double cpuSeconds();
[[nodiscard]] long peakResidentKiB();

// Runs the application's event loop until done() is true or the deadline passes.
// Returns false when the deadline passed first.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline);

} // namespace Bench
