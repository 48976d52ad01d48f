// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/devicenode.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Wraps the mknod call so that a test gets either an empty string or a message it can show.
QString makeCharacterDevice(const QString &path, unsigned majorNumber, unsigned minorNumber)
{
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(majorNumber, minorNumber)) == 0)
        return {};
    // For example "mknod /tmp/x c 4 64: Operation not permitted".
    return QStringLiteral("mknod %1 c %2 %3: %4")
        .arg(path)
        .arg(majorNumber)
        .arg(minorNumber)
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}
