// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/systemconsole.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

namespace SystemConsole {

namespace {

// Gathers the machine's console devices and tests a device path against them. Tty names are
// collected first, then each one's device numbers are looked up in sysfs, and a path is compared
// by its resolved file name and, on Unix, by the numbers of its node. Nothing is kept between
// calls: the caller holds the Consoles value and passes it back in.
const QString VirtualTerminalInFront = QStringLiteral("tty0");
// The kernel's virtual terminals are tty1 … tty63, tty0 being the one in front.
constexpr unsigned LastVirtualTerminal = 63;

// "4:64\n", as sysfs gives a device's numbers.
std::optional<DeviceNumbers> numbersIn(const QByteArray &text)
{
    const QList<QByteArray> parts = text.trimmed().split(':');
    bool majorRead = false;
    bool minorRead = false;
    // With any count of parts but two both flags stay false, so the text is refused below, as it
    // is when a part is empty or not a number.
    const unsigned majorNumber = parts.size() == 2 ? parts.at(0).toUInt(&majorRead) : 0;
    const unsigned minorNumber = parts.size() == 2 ? parts.at(1).toUInt(&minorRead) : 0;
    if (!majorRead || !minorRead)
        return std::nullopt;
    return DeviceNumbers{majorNumber, minorNumber, minorNumber};
}

} // namespace

QStringList namesIn(QByteArrayView active)
{
    return QString::fromUtf8(active).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

Consoles named(const QStringList &names, const QString &ttyClass)
{
    Consoles consoles{names, {}};
    for (const QString &name : names) {
        QFile dev(QStringLiteral("%1/%2/dev").arg(ttyClass, name));
        // A name whose numbers cannot be read stays in names, so it still matches by name.
        if (!dev.open(QIODevice::ReadOnly))
            continue;
        std::optional<DeviceNumbers> numbers = numbersIn(dev.readAll());
        if (!numbers)
            continue;
        // With tty0 at minor 0 the run becomes 0 to 63, so tty5 matches too.
        if (name == VirtualTerminalInFront)
            numbers->lastMinor = std::max(numbers->lastMinor, LastVirtualTerminal);
        consoles.numbers << *numbers;
    }
    return consoles;
}

Consoles ofThisMachine()
{
    QStringList found;
#ifdef Q_OS_UNIX
    found << QStringLiteral("console");
#endif
#ifdef Q_OS_LINUX
    QFile active(QStringLiteral("/sys/class/tty/console/active"));
    if (active.open(QIODevice::ReadOnly))
        found << namesIn(active.readAll());
#endif
    return named(found);
}

bool isConsole(const QString &device, const Consoles &consoles)
{
    // Links are resolved first, so one pointing to /dev/ttyS0 is compared as "ttyS0"; a missing
    // device gives an empty path.
    const QString path = QFileInfo(device).canonicalFilePath();
    if (path.isEmpty())
        return false;
    if (consoles.names.contains(QFileInfo(path).fileName()))
        return true;
#ifdef Q_OS_UNIX
    struct stat status {};
    // st_rdev means something only for device nodes, so other file types stop here.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    const unsigned majorNumber = major(status.st_rdev);
    const unsigned minorNumber = minor(status.st_rdev);
    return std::ranges::any_of(consoles.numbers, [&](const DeviceNumbers &numbers) {
        return numbers.majorNumber == majorNumber && minorNumber >= numbers.firstMinor
               && minorNumber <= numbers.lastMinor;
    });
#else
    return false;
#endif
}

} // namespace SystemConsole
