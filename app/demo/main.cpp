// qlix-2800r-demo: the tool on a virtual line with one simulated module of each model,
// paced as a real line, and a window that shows the modules live and powers them off and on.

#include "app/appfont.h"
#include "app/qttranslation.h"
#include "app/demo/buswindow.h"
#include "monitor/monitorlauncher.h"
#include "panels/frame/prompt.h"
#include "search/mainwindow.h"
#include "sim/modulespec.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qlix-2800r-demo"));
    useCjkFont(app);
    useQtChineseTranslation(app);

    VirtualBus bus(LineTiming::RealTime);
    bus.addModules(demoModules());
    const VirtualBusPortFactory ports(bus);
    MessageBoxPrompt prompt;
    // F12, or the menu of a right click on a window, opens the traffic monitor from every window.
    MonitorLauncher monitor(prompt);
    app.installEventFilter(&monitor);
    MainWindow window(ports, prompt);
    window.show();

    BusWindow busWindow(bus);
    busWindow.show();
    busWindow.placeBeside(window);
    return QApplication::exec();
}
