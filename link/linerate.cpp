// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/linerate.h"

// The kernel's own definitions, which <termios.h> would clash with: this file includes
// no other terminal header.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace LineRate {

bool set(int fd, int baud)
{
    termios2 line{};
    if (::ioctl(fd, TCGETS2, &line) != 0)
        return false;
    line.c_cflag &= ~CBAUD;
    line.c_cflag |= BOTHER;
    line.c_ispeed = unsigned(baud);
    line.c_ospeed = unsigned(baud);
    // The input rate follows the output rate.
    line.c_cflag &= ~(CBAUD << IBSHIFT);
    return ::ioctl(fd, TCSETS2, &line) == 0;
}

} // namespace LineRate
