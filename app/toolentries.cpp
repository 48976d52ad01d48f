#include "app/toolentries.h"

#include "kit/windowentries.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmonitor.h"

void addToolEntries(MonitorLauncher &monitor)
{
    WindowEntries::add(monitor, {TrafficMonitor::Title, Qt::Key_F12, [&monitor] { monitor.openMonitor(); }});
}
