// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/linespeed.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#ifdef __linux__
// Not <termios.h>: its struct termios clashes with the kernel's, which termios2 comes with.
#include <asm/termbits.h>
#include <sys/ioctl.h>
#else
#include <termios.h>
#endif

namespace LineSpeed {
namespace {

QString failure(int baud)
{
    return QCoreApplication::translate("LineSpeed", "无法以 %1 波特运行：%2").arg(baud).arg(QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

#ifdef __linux__

bool set(int fd, int baud, QString &error)
{
    termios2 settings{};
    if (ioctl(fd, TCGETS2, &settings) != 0) {
        error = failure(baud);
        return false;
    }
    settings.c_cflag = (settings.c_cflag & ~tcflag_t(CBAUD)) | BOTHER;
    settings.c_ispeed = speed_t(baud);
    settings.c_ospeed = speed_t(baud);
    if (ioctl(fd, TCSETS2, &settings) != 0) {
        error = failure(baud);
        return false;
    }
    // A driver that cannot divide its clock down to the rate may take another one.
    if (const int taken = of(fd); taken != baud) {
        error = QCoreApplication::translate("LineSpeed", "无法以 %1 波特运行：驱动设置的是 %2").arg(baud).arg(taken);
        return false;
    }
    return true;
}

int of(int fd)
{
    termios2 settings{};
    return ioctl(fd, TCGETS2, &settings) == 0 ? int(settings.c_ospeed) : 0;
}

#else

// Elsewhere (the BSDs, macOS) the speed constants are the rates themselves.
bool set(int fd, int baud, QString &error)
{
    termios settings{};
    if (tcgetattr(fd, &settings) != 0 || cfsetspeed(&settings, speed_t(baud)) != 0 || tcsetattr(fd, TCSANOW, &settings) != 0) {
        error = failure(baud);
        return false;
    }
    return true;
}

int of(int fd)
{
    termios settings{};
    return tcgetattr(fd, &settings) == 0 ? int(cfgetospeed(&settings)) : 0;
}

#endif

} // namespace LineSpeed
