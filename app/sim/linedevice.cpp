// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/linedevice.h"

#include "app/sim/linespeed.h"
#include "link/baudcodes.h"
#include "link/portlock.h"
#include "link/systemconsole.h"
#include "link/typedtext.h"

#include <QByteArray>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

// Opens the terminal the simulator serves and tells the rate it runs at. Both factories hand their
// open descriptors to a LineDevice before setting them up, so a later failure closes them through
// the destructor. setUp() then makes the line raw and sets its speed. A pseudo-terminal is asked
// for its speed on each rate() call, while a given device keeps the rate it was opened with.
QString lastError(const QString &what)
{
    return LineDevice::tr("%1：%2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Raw bytes at baud.
bool setUp(int fd, const QString &name, int baud, QString &error)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        error = lastError(QStringLiteral("tcgetattr"));
        return false;
    }
    cfmakeraw(&settings);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        error = lastError(QStringLiteral("tcsetattr"));
        return false;
    }
    // LineSpeed::set() starts from the terminal's present settings and changes just the speed, so
    // the raw mode set above survives.
    QString why;
    if (!LineSpeed::set(fd, baud, why)) {
        error = QStringLiteral("%1 %2").arg(name, why);
        return false;
    }
    return true;
}

bool makeNonBlocking(int fd, QString &error)
{
    // The flags already set are read and kept, as F_SETFL replaces the whole set.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        error = lastError(QStringLiteral("fcntl"));
        return false;
    }
    return true;
}

} // namespace

LineDevice::LineDevice(int fd, int termiosFd, QString path, int fixedBaud)
    : fd_(fd)
    , termiosFd_(termiosFd)
    , path_(std::move(path))
    , fixedBaud_(fixedBaud)
{
}

LineDevice::~LineDevice()
{
    if (termiosFd_ >= 0)
        ::close(termiosFd_);
    ::close(fd_);
}

std::unique_ptr<LineDevice> LineDevice::createPty(int baud, QString &error)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error = lastError(QStringLiteral("posix_openpt"));
        return nullptr;
    }
    // A failure in any of these steps ends with slave at -1, so one branch handles them all.
    // ptsname() returns a buffer that a later call may overwrite; the name is copied into a
    // QString below.
    const char *name = (grantpt(master) == 0 && unlockpt(master) == 0) ? ptsname(master) : nullptr;
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        // The message is made before close(), which could change errno.
        error = lastError(LineDevice::tr("伪终端"));
        ::close(master);
        return nullptr;
    }
    // The fixed rate of 0 is never returned, because rate() reads the slave's speed when there is
    // one.
    std::unique_ptr<LineDevice> line(new LineDevice(master, slave, QString::fromLocal8Bit(name), 0));
    if (!setUp(slave, LineDevice::tr("伪终端 %1").arg(TypedText::path(line->path())), baud, error)
        || !makeNonBlocking(master, error))
        return nullptr;
    return line;
}

std::unique_ptr<LineDevice> LineDevice::openDevice(const QString &path, int baud, QString &error)
{
    const QString shown = TypedText::path(path);
    // Not even opened: setting it raw would take the console from the system's messages.
    if (SystemConsole::isConsole(path, SystemConsole::ofThisMachine())) {
        error = tr("%1：系统控制台，从不作为线路提供").arg(shown);
        return nullptr;
    }
    // O_NONBLOCK also keeps open() from waiting for a carrier on a serial port.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = lastError(shown);
        return nullptr;
    }
    // The lock comes before setUp(), so a port another program holds is refused with its settings
    // untouched.
    std::unique_ptr<LineDevice> line(new LineDevice(fd, -1, path, baud));
    // Served by one program at a time, whatever name another opened it by.
    if (!PortLock::take(fd)) {
        error = tr("%1：端口被其他程序占用").arg(shown);
        return nullptr;
    }
    if (!setUp(fd, shown, baud, error))
        return nullptr;
    return line;
}

int LineDevice::rate() const
{
    if (termiosFd_ < 0)
        return fixedBaud_;
    const int baud = LineSpeed::of(termiosFd_);
    return BaudCode::baudOfSettings(QString::number(baud));
}
