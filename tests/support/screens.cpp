#include "tests/support/screens.h"

#include "app/appfont.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

bool saveScreen(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("QLIX_SCREENS", QStringLiteral("screens"));
    if (!QDir().mkpath(folder))
        return false;
    window.show();
    QApplication::processEvents();
    return window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void useToolFont()
{
    useCjkFont(*qApp);
}
