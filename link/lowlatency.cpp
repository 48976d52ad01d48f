// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/lowlatency.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace LowLatency {

#ifdef Q_OS_LINUX

// Reads the device's serial settings first, so that writing them back with the flag added keeps
// the others; a flag already set counts as success without a write.
bool request(int fd)
{
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return false;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
}

#else

bool request(int)
{
    return false;
}

#endif

} // namespace LowLatency
