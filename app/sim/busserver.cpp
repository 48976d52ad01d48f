// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/busserver.h"

#include "app/sim/linedevice.h"
#include "link/typedtext.h"
#include "sim/virtualbus.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// The bus and the line are held by reference and the notifier watches the line's descriptor, so
// both must outlive the server.
BusServer::BusServer(VirtualBus &bus, LineDevice &line, QObject *parent)
    : QObject(parent)
    , bus_(bus)
    , line_(line)
    , shownPath_(TypedText::path(line.path()))
    , framer_(RtuFramer::gapAt(line.rate()))
    , queue_(bus)
    , notifier_(line.fd(), QSocketNotifier::Read)
{
    frameEnd_.setSingleShot(true);
    frameEnd_.setTimerType(Qt::PreciseTimer);
    connect(&frameEnd_, &QTimer::timeout, this, &BusServer::frameEnded);
    connect(&notifier_, &QSocketNotifier::activated, this, &BusServer::readLine);
    connect(&queue_, &DeliveryQueue::due, this, &BusServer::writeLine);
}

void BusServer::readLine()
{
    char chunk[256];
    // Reads until the descriptor has nothing left (EAGAIN), which is why it must be non-blocking:
    // otherwise the last read() would stall the event loop.
    for (;;) {
        const ssize_t n = ::read(line_.fd(), chunk, sizeof chunk);
        if (n > 0) {
            // The master may have changed the speed since the last read, so the gap is renewed
            // before the bytes are fed in.
            framer_.setGap(RtuFramer::gapAt(line_.rate()));
            if (const std::optional<QByteArray> frame = framer_.feed(QByteArray(chunk, n), bus_.clock().now()))
                hear(*frame);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        // The other end of a given device went away: nothing more will be heard.
        const int why = errno;
        // A closed descriptor stays readable, so the notifier would otherwise fire again and again
        // until the event loop ends.
        notifier_.setEnabled(false);
        frameEnd_.stop();
        const QString reason = n == 0 ? tr("已关闭") : QString::fromLocal8Bit(std::strerror(why));
        std::fprintf(stderr, "%s: %s\n", qPrintable(shownPath_), qPrintable(reason));
        QCoreApplication::exit(1);
        return;
    }
    frameEnded();
}

// Runs both on the timer and after each batch of reads. If the frame is still open, the timer is
// set again for its end.
void BusServer::frameEnded()
{
    if (const std::optional<QByteArray> frame = framer_.expire(bus_.clock().now()))
        hear(*frame);
    // Rounding up keeps the timer from firing before the gap is over: 1.2 ms left becomes 2 ms. An
    // end already past becomes 0, as a timer interval must not be negative.
    if (const std::optional<SimClock::Time> end = framer_.endsAt())
        frameEnd_.start(std::max(std::chrono::milliseconds(0),
                                 std::chrono::ceil<std::chrono::milliseconds>(*end - bus_.clock().now())));
}

void BusServer::hear(const QByteArray &frame)
{
    // Replies already due go out before the bus takes the new frame.
    queue_.deliverDue();
    queue_.schedule(bus_.write(frame, line_.rate()));
}

void BusServer::writeLine(const QByteArray &bytes)
{
    // Nobody reading the line loses what does not fit, as on a real line.
    if (::write(line_.fd(), bytes.constData(), size_t(bytes.size())) < 0 && errno != EAGAIN) {
        // errno is saved first, since the calls that print the message may change it.
        const int why = errno;
        std::fprintf(stderr, "%s: %s\n", qPrintable(shownPath_), std::strerror(why));
    }
}
