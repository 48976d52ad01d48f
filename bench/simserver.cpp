// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/simserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the simulator as a child process for as long as a SimServer lives, with plain POSIX calls
// and no event loop. The constructor spawns it with its standard output on a pipe and blocks until
// the first line arrives, which becomes device(). The destructor ends and reaps the child, then
// closes the pipe. When the pipe or the spawn fails, pid_ stays -1 and device() stays empty.
extern char **environ;

namespace Bench {

namespace {

constexpr int StartTimeoutMs = 10000;
constexpr std::chrono::seconds StopTimeout{5};

// The first line the process writes, within the time given; empty when none came.
QString firstLine(int fd, int timeoutMs)
{
    // One deadline for the whole line, not for each byte: after 9 s of 10, the next poll waits 1 s
    // at most.
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    while (!line.endsWith('\n')) {
        pollfd ready{fd, POLLIN, 0};
        const int n = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        // A single byte at a time, so nothing after the newline is consumed. End of file, when the
        // child exits early, also returns empty.
        char byte = 0;
        if (::read(fd, &byte, 1) != 1)
            return {};
        line.append(byte);
    }
    return QString::fromLocal8Bit(line).trimmed();
}

} // namespace

SimServer::SimServer(const QStringList &modules, const QString &device, int baud)
{
    QList<QByteArray> arguments{QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/qlix-2800r-sim")),
                                QByteArrayLiteral("--real-time")};
    for (const QString &module : modules)
        arguments << QByteArrayLiteral("-m") << module.toLocal8Bit();
    if (!device.isEmpty())
        arguments << QByteArrayLiteral("--rate") << QByteArray::number(baud) << QFile::encodeName(device);
    std::vector<char *> argv;
    // argv points into the byte arrays, so arguments must stay alive and unchanged until the
    // spawn. For the module "2117" alone it holds the program, --real-time, -m, 2117 and the
    // closing null.
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    // Both ends close by themselves in the child; the copy made on its standard output does not
    // inherit the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // What it says of its modules is not the benchmark's output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Stored before the spawn's result is checked, so the destructor closes the read end after a
    // failure too.
    output_ = out[0];
    if (spawned != 0)
        return;
    pid_ = pid;
    // It prints its line first and little after: the pipe is never read again.
    device_ = firstLine(output_, StartTimeoutMs);
}

SimServer::~SimServer()
{
    if (pid_ > 0) {
        (void)::kill(pid_, SIGTERM);
        const auto giveUp = std::chrono::steady_clock::now() + StopTimeout;
        // Zero means still running; once the child has ended, this same call reaps it and the loop
        // stops.
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= giveUp) {
                (void)::kill(pid_, SIGKILL);
                (void)::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (output_ >= 0)
        ::close(output_);
}

} // namespace Bench
