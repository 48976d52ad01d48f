// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/systemconsole.h"

#include <QFile>
#include <QFileInfo>

namespace SystemConsole {

// Gathers the console tty names and matches a device against them by the file name its path
// resolves to.
QStringList namesIn(QByteArrayView active)
{
    return QString::fromUtf8(active).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList names()
{
    QStringList found;
#ifdef Q_OS_UNIX
    found << QStringLiteral("console");
#endif
#ifdef Q_OS_LINUX
    QFile active(QStringLiteral("/sys/class/tty/console/active"));
    // If this cannot be opened, only the plain console name is left.
    if (active.open(QIODevice::ReadOnly))
        found << namesIn(active.readAll());
#endif
    return found;
}

bool isConsole(const QString &device, const QStringList &consoleNames)
{
    // Empty for a missing file; a link to /dev/ttyS0 is compared as ttyS0.
    const QString path = QFileInfo(device).canonicalFilePath();
    return !path.isEmpty() && consoleNames.contains(QFileInfo(path).fileName());
}

} // namespace SystemConsole
