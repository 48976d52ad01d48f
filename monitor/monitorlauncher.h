// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class Prompt;
class TrafficMonitor;

// Owns the traffic monitor: opens it, or brings it to the front, from any of the tool's
// windows, through the entry that main() offers on every window (F12, or the menu of a
// right click on its background).
class MonitorLauncher : public QObject
{
    Q_OBJECT

public:
    explicit MonitorLauncher(Prompt &prompt, QObject *parent = nullptr);
    ~MonitorLauncher() override;

    void openMonitor();
    // Nothing until it was first opened.
    [[nodiscard]] TrafficMonitor *monitor() const { return monitor_.get(); }

private:
    Prompt &prompt_;
    std::unique_ptr<TrafficMonitor> monitor_;
};
