// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// qlix-2800r-sim beside the benchmark, serving the given modules in real time on a pty of
// its own, or on a device given at a fixed rate, until it is destroyed.
namespace Bench {

class SimServer
{
public:
    explicit SimServer(const QStringList &modules, const QString &device = {}, int baud = 0);
    ~SimServer();

    // The line it printed; empty when it did not start.
    [[nodiscard]] const QString &device() const { return device_; }

private:
    QProcess process_;
    QString device_;
};

} // namespace Bench
