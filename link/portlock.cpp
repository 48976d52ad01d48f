// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/portlock.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <cerrno>
#include <sys/file.h>

bool PortLock::take(int fd)
{
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A signal may interrupt the call, so EINTR tries again; only EWOULDBLOCK means another
        // holder.
        if (errno != EINTR)
            return errno != EWOULDBLOCK;
    }
    return true;
}

#endif
