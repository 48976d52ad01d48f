#include "monitor/monitorlauncher.h"

#include "monitor/trafficmonitor.h"

MonitorLauncher::MonitorLauncher(Prompt &prompt, QObject *parent)
    : QObject(parent)
    , prompt_(prompt)
{
}

MonitorLauncher::~MonitorLauncher() = default;

void MonitorLauncher::openMonitor()
{
    if (!monitor_)
        monitor_ = std::make_unique<TrafficMonitor>(prompt_);
    if (monitor_->isMinimized())
        monitor_->showNormal();
    else
        monitor_->show();
    monitor_->raise();
    monitor_->activateWindow();
}
