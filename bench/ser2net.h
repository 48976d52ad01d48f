// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// ser2net in front of a device (the simulator's pty), listening on a free port of the
// loopback, raw or as an RFC 2217 server, until it is destroyed. Used by bench-scan and the
// network line tests; a missing ser2net is a failure with a message, never a skip.
class Ser2net
{
public:
    enum class Mode { Raw, Rfc2217 };
    // ser2net's default holds what the device sent until a gap of a few characters (and
    // 20 ms at most); without it every byte goes on at once.
    enum class CharDelay { Off, Default };

    Ser2net(QString device, Mode mode, CharDelay charDelay = CharDelay::Off);
    ~Ser2net();
    Ser2net(const Ser2net &) = delete;
    Ser2net &operator=(const Ser2net &) = delete;

    // Starts it and waits until it listens; false with error() set when it does not.
    [[nodiscard]] bool start();
    // Ends it: its connections close as a server switched off does.
    void stop();

    // "tcp://127.0.0.1:PORT" or "rfc2217://127.0.0.1:PORT".
    [[nodiscard]] QString url() const;
    [[nodiscard]] const QString &error() const { return error_; }

    // A TCP port of the loopback nobody listens on now.
    [[nodiscard]] static quint16 freePort();
    // Whether something listens on the loopback's port now (from /proc/net/tcp).
    [[nodiscard]] static bool listening(quint16 port);

private:
    QString device_;
    Mode mode_;
    CharDelay charDelay_;
    quint16 port_ = 0;
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};
