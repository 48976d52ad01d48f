// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// qlix-2800r-sim beside the benchmark, serving the given modules in real time on a pty of
// its own, or on a device given at a fixed rate, until it is destroyed.
//
// A child process of its own rather than a QProcess: a QProcess keeps its pipes and the
// child's exit watched by the benchmark's event loop, which would then poll them at every
// turn and count them in the master measured beside it.
namespace Bench {

class SimServer
{
public:
    explicit SimServer(const QStringList &modules, const QString &device = {}, int baud = 0);
    ~SimServer();
    SimServer(const SimServer &) = delete;
    SimServer &operator=(const SimServer &) = delete;

    // The line it printed; empty when it did not start.
    [[nodiscard]] const QString &device() const { return device_; }

private:
    pid_t pid_ = -1;
    int output_ = -1; // its standard output, read for its first line and left open
    QString device_;
};

} // namespace Bench
