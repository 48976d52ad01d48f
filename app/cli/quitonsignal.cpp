// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/quitonsignal.h"

#include <QCoreApplication>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns a signal into an ordinary event: the handler writes to one end of a socket pair, and a
// notifier on the other end quits the application from within the event loop. The pair is global
// because a handler gets no context, so one object at a time can use it.
int sockets[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    // write() may be called from a signal handler, which Qt's functions may not.
    [[maybe_unused]] const ssize_t written = ::write(sockets[1], &byte, 1);
}

constexpr int Signals[] = {SIGINT, SIGTERM};

} // namespace

QuitOnSignal::QuitOnSignal(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) != 0)
        return;
    notifier_ = new QSocketNotifier(sockets[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(sockets[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts are resumed instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : Signals)
        sigaction(number, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal()
{
    // The default handling returns before the sockets close, so the handler has no closed
    // descriptor to write to.
    for (int number : Signals)
        std::signal(number, SIG_DFL);
    for (int &fd : sockets) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
