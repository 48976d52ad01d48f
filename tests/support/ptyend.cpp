// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ptyend.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Opens a pseudo-terminal pair, links a second name to it and gathers what arrives at the master
// through a socket notifier. Any step that fails sets the error text and returns early, leaving no
// notifier. Collecting needs a running event loop, since read() is called only by the notifier.
PtyEnd::PtyEnd()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    const char *name = master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 ? ::ptsname(master_) : nullptr;
    terminal_ = name ? ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK) : -1;
    if (terminal_ < 0) {
        error_ = QStringLiteral("no pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    path_ = QString::fromLocal8Bit(name);
    if (!links_.isValid() || !QFile::link(path_, link())) {
        error_ = QStringLiteral("no link to %1: %2").arg(path_, links_.errorString());
        return;
    }
    readable_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, readable_.get(), [this] { read(); });
}

PtyEnd::~PtyEnd()
{
    // The notifier goes first, as it must not watch a closed descriptor.
    readable_.reset();
    for (const int fd : {terminal_, master_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool PtyEnd::send(const QByteArray &bytes) const
{
    // A partial write counts as failure.
    return ::write(master_, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

void PtyEnd::read()
{
    char chunk[256];
    // Reads until nothing is left; the master is non-blocking, so the last read returns -1 instead
    // of waiting.
    for (ssize_t n = ::read(master_, chunk, sizeof chunk); n > 0; n = ::read(master_, chunk, sizeof chunk))
        received_.append(chunk, n);
}
