// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/prompt.h"

#include <QString>

#include <chrono>
#include <functional>

// Figures a benchmark prints: CPU time of this process and its peak resident memory, and
// what a process holds now.
namespace Bench {

[[nodiscard]] double cpuSeconds();
[[nodiscard]] long peakResidentKiB();
// The resident memory and the open descriptors of a process ("self": this one), from
// /proc; 0 when it cannot be read.
[[nodiscard]] long residentKiB(const QString &process = QStringLiteral("self"));
[[nodiscard]] qsizetype openDescriptors(const QString &process = QStringLiteral("self"));

// Runs the application's event loop until done() is true or the deadline passes.
// Returns false when the deadline passed first.
bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline);
// Runs it for the time given with no wake-ups of its own, so that the CPU time measured
// meanwhile is the windows' and the line's.
void runFor(std::chrono::milliseconds duration);

// Answers every question with a fixed answer and prints port failures.
class ConsolePrompt : public Prompt
{
public:
    explicit ConsolePrompt(bool answer) : answer_(answer) {}
    [[nodiscard]] bool question(QWidget *, const QString &) override { return answer_; }
    void error(QWidget *, const QString &text) override;

private:
    bool answer_;
};

} // namespace Bench
