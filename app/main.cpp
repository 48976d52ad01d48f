#include "app/appfont.h"
#include "link/serialportfactory.h"
#include "panels/frame/prompt.h"
#include "search/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qlix-2800r"));
    useCjkFont(app);

    const SerialPortFactory ports;
    MessageBoxPrompt prompt;
    MainWindow window(ports, prompt);
    window.show();
    return QApplication::exec();
}
