// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/busserver.h"

#include "app/sim/linedevice.h"
#include "link/typedtext.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Joins the line's descriptor to a BusListener: readable bytes go in through readLine(), and
// replies come back out through writeLine(). The rate is passed as a function that asks the device
// on each call, so the line must outlive this server.
BusServer::BusServer(VirtualBus &bus, LineDevice &line, QObject *parent)
    : QObject(parent)
    , line_(line)
    , shownPath_(TypedText::path(line.path()))
    , listener_(bus, [&line] { return line.rate(); })
    , notifier_(line.fd(), QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, &BusServer::readLine);
    connect(&listener_, &BusListener::reply, this, &BusServer::writeLine);
}

void BusServer::readLine()
{
    char chunk[256];
    // Reads until EAGAIN, which needs a non-blocking descriptor: on a blocking one the last read
    // would hold up the event loop and quiet() would not be reached.
    for (;;) {
        const ssize_t n = ::read(line_.fd(), chunk, sizeof chunk);
        if (n > 0) {
            listener_.heard(QByteArray(chunk, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // The other end of a given device went away: nothing more will be heard.
        const int why = errno;
        // A closed descriptor stays readable, so the notifier would keep firing until the event
        // loop ends.
        notifier_.setEnabled(false);
        const QString reason = n == 0 ? tr("已关闭") : QString::fromLocal8Bit(std::strerror(why));
        std::fprintf(stderr, "%s: %s\n", qPrintable(shownPath_), qPrintable(reason));
        QCoreApplication::exit(1);
        return;
    }
    listener_.quiet();
}

void BusServer::writeLine(const QByteArray &bytes)
{
    // Nobody reading the line loses what does not fit, as on a real line.
    if (::write(line_.fd(), bytes.constData(), size_t(bytes.size())) < 0 && errno != EAGAIN) {
        // Copied first, because making the printable path could change errno. The server runs on
        // after a failed write.
        const int why = errno;
        std::fprintf(stderr, "%s: %s\n", qPrintable(shownPath_), std::strerror(why));
    }
}
