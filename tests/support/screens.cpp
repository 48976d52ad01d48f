// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/screens.h"

#include "app/appfont.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace {

QString screensFolder()
{
    // The fallback is a relative path, so it lies under the directory the test is run from.
    return qEnvironmentVariable("QLIX_SCREENS", QStringLiteral("screens"));
}

} // namespace

QString screenFile(const QString &name)
{
    return QDir(screensFolder()).filePath(name + QStringLiteral(".png"));
}

bool saveScreen(QWidget &window, const QString &name)
{
    // mkpath() also succeeds when the folder is already there.
    if (!QDir().mkpath(screensFolder()))
        return false;
    window.show();
    // Lets the window be laid out and painted before it is grabbed.
    QApplication::processEvents();
    return window.grab().save(screenFile(name));
}

void useToolFont()
{
    useCjkFont(*qApp);
}
