// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

// A pty pair made by socat with an independent program on its far end: the tool's port
// opens toolDevice(), the peer script peerDevice(). Whatever it started is stopped and
// its folder removed when it goes out of scope, also when a test fails half-way.
//
// A missing socat, python or pymodbus is a failure with a message saying what is
// missing, never a skip.
class PeerLine
{
public:
    // For waits on processes and I/O: long enough for a loaded machine, short enough
    // that a hung peer still ends the test.
    static constexpr std::chrono::seconds Deadline{60};

    PeerLine();
    ~PeerLine();
    PeerLine(const PeerLine &) = delete;
    PeerLine &operator=(const PeerLine &) = delete;

    // Starts socat and waits until both ends exist.
    [[nodiscard]] bool open();
    // Runs a script of this folder with Debian's python on the far end and waits for its
    // "ready" line.
    [[nodiscard]] bool startPeer(const QString &script, const QStringList &arguments = {});
    // Waits for the peer to end; what it printed after "ready".
    [[nodiscard]] bool peerOutput(QByteArray &output);
    // Ends socat, so that the tool's end goes away as an unplugged adapter does.
    void cut();
    // Freezes socat, so that the line stops taking bytes as a hung adapter does.
    void stall();
    // Lets a frozen socat go on with what it was given meanwhile.
    void resume();
    // Holds the tool's output as flow control does: nothing the tool writes leaves its end,
    // however little. Call before the tool opens its port, which admits no other opener.
    [[nodiscard]] bool holdToolOutput();

    [[nodiscard]] QString toolDevice() const { return dir_.filePath(QStringLiteral("ttyA")); }
    [[nodiscard]] QString peerDevice() const { return dir_.filePath(QStringLiteral("ttyB")); }
    // Why the last step failed.
    [[nodiscard]] const QString &error() const { return error_; }

private:
    [[nodiscard]] bool start(QProcess &process, const QString &program, const QStringList &arguments);
    [[nodiscard]] bool waitFor(const std::function<bool()> &done, QProcess &process, const QString &what);
    [[nodiscard]] bool fail(const QString &message);
    void collectPeerOutput();

    QTemporaryDir dir_;
    QProcess socat_;
    QProcess peer_;
    QByteArray peerOut_;
    QString error_;
    bool stalled_ = false;
    int heldFd_ = -1; // the tool's end, opened to hold its output
};
