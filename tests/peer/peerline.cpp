// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/peer/peerline.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Debian's python, the one python3-pymodbus is installed for.
const QString Python = QStringLiteral("/usr/bin/python3");
// The newline belongs to the match, so a half-arrived "ready" does not count yet, and peerOutput()
// cuts off exactly these six bytes.
const QByteArray ReadyLine = "ready\n";
constexpr std::chrono::milliseconds PollInterval{20};
constexpr int StopMs = 5000;

// Asks with SIGTERM first and falls back to SIGKILL after StopMs, so a stubborn child costs at
// most two waits, 10 s. A process that was not started or has already ended is left alone, which
// lets the destructor call this after a failed open() or after cut().
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StopMs)) {
        process.kill();
        process.waitForFinished(StopMs);
    }
}

} // namespace

PeerLine::PeerLine() = default;

PeerLine::~PeerLine()
{
    // A stopped process does not act on SIGTERM until it is continued; without this, stop() would
    // sit out its full 5 s and have to kill socat.
    if (stalled_)
        ::kill(pid_t(socat_.processId()), SIGCONT);
    // The suspension belongs to the terminal, not to this descriptor, so it is lifted before the
    // close.
    if (heldFd_ >= 0) {
        ::tcflow(heldFd_, TCOON);
        ::close(heldFd_);
    }
    stop(peer_);
    stop(socat_);
}

bool PeerLine::open()
{
    if (!dir_.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(dir_.errorString()));
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty())
        return fail(QStringLiteral("socat is not installed (Debian package socat)"));
    // Raw mode without echo hands binary frames through unchanged; a cooked pty would translate
    // some bytes and send others back.
    const QString end = QStringLiteral("pty,raw,echo=0,link=%1");
    if (!start(socat_, socat, {QStringLiteral("-d"), QStringLiteral("-d"), end.arg(toolDevice()), end.arg(peerDevice())}))
        return false;
    return waitFor([this] { return QFileInfo::exists(toolDevice()) && QFileInfo::exists(peerDevice()); },
                   socat_, QStringLiteral("the pty pair"));
}

bool PeerLine::startPeer(const QString &script, const QStringList &arguments)
{
    if (!QFileInfo(Python).isExecutable())
        return fail(QStringLiteral("%1 is missing (Debian package python3)").arg(Python));
    const QString path = QDir(QStringLiteral(QLIX_PEER_SCRIPTS)).filePath(script);
    if (!start(peer_, Python, QStringList{path} + arguments))
        return false;
    // Output may come in pieces, so each pass appends to peerOut_ before testing its start.
    return waitFor([this] { collectPeerOutput(); return peerOut_.startsWith(ReadyLine); }, peer_, script);
}

bool PeerLine::peerOutput(QByteArray &output)
{
    const QDeadlineTimer deadline(Deadline);
    while (peer_.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(int(PollInterval.count()));
    collectPeerOutput();
    if (peer_.state() != QProcess::NotRunning)
        return fail(QStringLiteral("the peer did not end within %1 s").arg(Deadline.count()));
    if (peer_.exitStatus() != QProcess::NormalExit || peer_.exitCode() != 0)
        return fail(QStringLiteral("the peer failed: %1").arg(QString::fromLocal8Bit(peer_.readAllStandardError())));
    // With peerOut_ at "ready\n01 03\n", dropping six bytes and trimming leaves "01 03".
    output = peerOut_.mid(ReadyLine.size()).trimmed();
    return true;
}

void PeerLine::cut()
{
    stop(socat_);
}

void PeerLine::stall()
{
    stalled_ = ::kill(pid_t(socat_.processId()), SIGSTOP) == 0;
}

void PeerLine::resume()
{
    // The flag stays set when the signal fails, so the destructor tries once more.
    if (stalled_ && ::kill(pid_t(socat_.processId()), SIGCONT) == 0)
        stalled_ = false;
}

bool PeerLine::holdToolOutput()
{
    // O_NOCTTY keeps the pty from becoming the test's controlling terminal. The descriptor stays
    // open in heldFd_ until the destructor resumes the output and closes it, also when the
    // suspension below fails.
    heldFd_ = ::open(QFile::encodeName(toolDevice()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (heldFd_ < 0)
        return fail(QStringLiteral("cannot open %1: %2").arg(toolDevice(), QString::fromLocal8Bit(strerror(errno))));
    // Suspended output stays suspended whatever termios the tool sets afterwards.
    if (::tcflow(heldFd_, TCOOFF) != 0)
        return fail(QStringLiteral("cannot suspend the output of %1: %2").arg(toolDevice(), QString::fromLocal8Bit(strerror(errno))));
    return true;
}

bool PeerLine::start(QProcess &process, const QString &program, const QStringList &arguments)
{
    process.start(program, arguments);
    if (!process.waitForStarted())
        return fail(QStringLiteral("cannot start %1: %2").arg(program, process.errorString()));
    return true;
}

// Tests done() before the process state, so a condition already met wins even if the process has
// just ended. Waiting through qWait keeps the event loop running, which is what lets QProcess
// notice output and exit between passes.
bool PeerLine::waitFor(const std::function<bool()> &done, QProcess &process, const QString &what)
{
    const QDeadlineTimer deadline(Deadline);
    while (!done()) {
        if (process.state() == QProcess::NotRunning) {
            return fail(QStringLiteral("%1: %2 ended before it was ready: %3")
                            .arg(what, process.program(), QString::fromLocal8Bit(process.readAllStandardError())));
        }
        if (deadline.hasExpired())
            return fail(QStringLiteral("%1 not ready within %2 s").arg(what).arg(Deadline.count()));
        QTest::qWait(int(PollInterval.count()));
    }
    return true;
}

bool PeerLine::fail(const QString &message)
{
    error_ = message;
    return false;
}

void PeerLine::collectPeerOutput()
{
    peerOut_ += peer_.readAllStandardOutput();
}
