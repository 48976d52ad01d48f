#include "app/sim/busserver.h"

#include "app/sim/linedevice.h"
#include "sim/virtualbus.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

BusServer::BusServer(VirtualBus &bus, LineDevice &line, QObject *parent)
    : QObject(parent)
    , bus_(bus)
    , line_(line)
    , framer_(RtuFramer::gapAt(line.rate()))
    , queue_(bus)
    , notifier_(line.fd(), QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, &BusServer::readLine);
    connect(&queue_, &DeliveryQueue::due, this, &BusServer::writeLine);
}

void BusServer::readLine()
{
    char chunk[256];
    for (;;) {
        const ssize_t n = ::read(line_.fd(), chunk, sizeof chunk);
        if (n > 0) {
            const int rate = line_.rate();
            framer_.setGap(RtuFramer::gapAt(rate));
            for (const QByteArray &request : framer_.feed(QByteArray(chunk, n), bus_.clock().now())) {
                if (const std::optional<SimReply> reply = bus_.transact(request, rate))
                    queue_.schedule(DeliveryPlan::plan(request.size(), *reply, rate, bus_.timing()));
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // The other end of a given device went away: nothing more will be heard.
        notifier_.setEnabled(false);
        std::fprintf(stderr, "%s: %s\n", qPrintable(line_.path()), n == 0 ? "closed" : std::strerror(errno));
        QCoreApplication::exit(1);
        return;
    }
}

void BusServer::writeLine(const QByteArray &bytes)
{
    // Nobody reading the line loses what does not fit, as on a real line.
    if (::write(line_.fd(), bytes.constData(), size_t(bytes.size())) < 0 && errno != EAGAIN)
        std::fprintf(stderr, "%s: %s\n", qPrintable(line_.path()), std::strerror(errno));
}
