// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/monitorlauncher.h"

#include "monitor/trafficmonitor.h"

#include "kit/bringforward.h"

// Creates the monitor window at the first request and keeps that one, so that later requests bring
// the same window forward, rows included.
MonitorLauncher::MonitorLauncher(Prompt &prompt, QObject *parent)
    : QObject(parent)
    , prompt_(prompt)
{
}

// Defined here because the unique_ptr needs the complete TrafficMonitor to delete it, and the
// header only declares it.
MonitorLauncher::~MonitorLauncher() = default;

void MonitorLauncher::openMonitor()
{
    if (!monitor_)
        monitor_ = std::make_unique<TrafficMonitor>(prompt_);
    bringForward(*monitor_);
}
