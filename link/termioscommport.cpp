// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/termioscommport.h"

#include "link/linerate.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// VMIN is one byte wide.
constexpr int MostAtOnce = 255;
constexpr int ReadChunk = 512;

QString systemError(int errnum)
{
    return QString::fromLocal8Bit(std::strerror(errnum));
}

} // namespace

TermiosCommPort::TermiosCommPort(QObject *parent)
    : DevicePort(parent)
{
}

TermiosCommPort::~TermiosCommPort()
{
    // Nothing is reported by a port that is going away.
    readable_.reset();
    writable_.reset();
    releaseIfOpen();
}

int TermiosCommPort::wakeAfter(int awaited)
{
    return std::clamp(awaited, 0, MostAtOnce);
}

bool TermiosCommPort::openHandle(const QString &device, int baud, QString &why)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            why = noSuchPort();
            break;
        case EACCES:
        case EPERM:
            why = deniedReason(device);
            break;
        case EBUSY:
            why = inUse();
            break;
        default:
            why = systemError(errno);
            break;
        }
        return false;
    }
    fd_ = fd;
    // Another program's opening is refused while the tool holds the line (root excepted,
    // whom the lock binds).
    (void)::ioctl(fd_, TIOCEXCL);
    if (!configure(baud, why)) {
        closeHandle(true);
        return false;
    }
    readable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read, this);
    readable_->setObjectName(QStringLiteral("lineReadable"));
    connect(readable_.get(), &QSocketNotifier::activated, this, &TermiosCommPort::onReadable);
    writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write, this);
    writable_->setObjectName(QStringLiteral("lineWritable"));
    writable_->setEnabled(false);
    connect(writable_.get(), &QSocketNotifier::activated, this, &TermiosCommPort::onWritable);
    return true;
}

bool TermiosCommPort::configure(int baud, QString &why)
{
    if (::tcgetattr(fd_, &line_) != 0) {
        why = settingsRefused(systemError(errno));
        return false;
    }
    ::cfmakeraw(&line_);
    line_.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line_.c_cflag |= CS8 | CLOCAL | CREAD;
    line_.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    // Until a receive event waits for a number of bytes, they wait for whoever looks.
    wakeAfter_ = wakeAfter(bytesAwaited());
    line_.c_cc[VMIN] = cc_t(wakeAfter_ > 0 ? wakeAfter_ : MostAtOnce);
    line_.c_cc[VTIME] = 0;
    if (::tcsetattr(fd_, TCSANOW, &line_) != 0 || !LineRate::set(fd_, baud) || ::tcgetattr(fd_, &line_) != 0) {
        why = settingsRefused(systemError(errno));
        return false;
    }
    return true;
}

void TermiosCommPort::closeHandle(bool discardOutput)
{
    if (fd_ < 0)
        return;
    // From inside their own signal they go once it has returned.
    for (std::unique_ptr<QSocketNotifier> *notifier : {&readable_, &writable_}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            notifier->release()->deleteLater();
        }
    }
    if (discardOutput)
        (void)::tcflush(fd_, TCOFLUSH); // given up on: the system's own close must not wait for them
    pending_.clear();
    (void)::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

bool TermiosCommPort::readWaiting(QByteArray &bytes) const
{
    char chunk[ReadChunk];
    for (;;) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, n);
            // Less than asked for is all there was; what comes later wakes the port again.
            if (n < ssize_t(sizeof chunk))
                return true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Nothing more for now; an end of file or any other error is a device that hung up.
        return n < 0 && errno == EAGAIN;
    }
}

void TermiosCommPort::onReadable()
{
    QByteArray bytes;
    if (!readWaiting(bytes)) {
        lineFailed(adapterGone());
        return;
    }
    if (bytes.isEmpty())
        return;
    // The device held nothing more a moment ago: while the receive event is handled, what
    // its handlers look at is what was just read, not a read each that finds nothing.
    const QPointer<TermiosCommPort> alive(this);
    justRead_ = true;
    // The handler may close or destroy this port.
    receivedInEventLoop(bytes);
    if (alive)
        justRead_ = false;
}

void TermiosCommPort::fetchWaiting()
{
    if (fd_ < 0 || justRead_)
        return;
    QByteArray bytes;
    // A hang-up is reported from the event loop, where the device wakes the port for it.
    (void)readWaiting(bytes);
    if (!bytes.isEmpty())
        received(bytes);
}

void TermiosCommPort::awaitingChanged()
{
    if (fd_ < 0)
        return;
    const int wake = wakeAfter(bytesAwaited());
    if (wake == 0 || wake == wakeAfter_)
        return;
    wakeAfter_ = wake;
    line_.c_cc[VMIN] = cc_t(wake);
    // A device that refuses it has hung up, which its wake-up reports.
    (void)::tcsetattr(fd_, TCSANOW, &line_);
}

bool TermiosCommPort::queue(const QByteArray &bytes, QString &why)
{
    // What comes back for a frame (an echo) is looked for from now on.
    justRead_ = false;
    const bool behindOthers = !pending_.isEmpty();
    pending_.append(bytes);
    if (behindOthers)
        return true;
    if (!writePending(why))
        return false;
    writable_->setEnabled(!pending_.isEmpty());
    return true;
}

bool TermiosCommPort::writePending(QString &why)
{
    while (!pending_.isEmpty()) {
        const ssize_t n = ::write(fd_, pending_.constData(), size_t(pending_.size()));
        if (n > 0) {
            pending_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            why = systemError(errno);
            return false;
        }
        break; // the device takes no more now
    }
    return true;
}

void TermiosCommPort::onWritable()
{
    QString why;
    if (!writePending(why)) {
        lineFailed(writeFailed(why));
        return;
    }
    if (!pending_.isEmpty())
        return;
    writable_->setEnabled(false);
    outputProgress();
}

void TermiosCommPort::handOverNow()
{
    QString why;
    if (!writePending(why))
        lineFailed(writeFailed(why));
}

bool TermiosCommPort::handOver(const QDeadlineTimer &deadline)
{
    QString why;
    while (writePending(why) && !pending_.isEmpty()) {
        pollfd ready{fd_, POLLOUT, 0};
        const int n = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (ready.revents & (POLLHUP | POLLERR)) {
            lineFailed(adapterGone());
            return false;
        }
    }
    if (!why.isEmpty()) {
        lineFailed(writeFailed(why));
        return false;
    }
    return true;
}
