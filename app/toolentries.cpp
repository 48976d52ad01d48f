#include "app/toolentries.h"

#include "kit/windowentries.h"
#include "monitor/monitorlauncher.h"
#include "monitor/trafficmonitor.h"
#include "search/mainwindow.h"

#include <QCommandLineParser>

namespace {

const QString Status = QStringLiteral("status");

} // namespace

void addToolEntries(MonitorLauncher &monitor)
{
    WindowEntries::add(monitor, {TrafficMonitor::Title, Qt::Key_F12, [&monitor] { monitor.openMonitor(); }});
}

void addToolOptions(QCommandLineParser &parser)
{
    parser.addOption({Status, QStringLiteral("每个读取数据的面板都显示通讯状态：应答、无应答、错误的次数，最后一次应答距今多久。")});
}

void applyToolOptions(const QCommandLineParser &parser, MainWindow &window)
{
    window.showPanelStatus(parser.isSet(Status));
}
