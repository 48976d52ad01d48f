// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

// The line the simulator server serves: a pseudo-terminal of its own or a device it is
// given, in raw mode and non-blocking. A pseudo-terminal has no real line rate, so the bus
// rate is the speed the master sets on it (it starts at the rate given), and a given
// device, for example one end of a socat pair whose other end the master sets, is heard
// at the fixed rate given. Either is set to the rate given, 28800 included; a line that
// cannot run at it is refused.
class LineDevice
{
    Q_DECLARE_TR_FUNCTIONS(LineDevice)

public:
    ~LineDevice();
    LineDevice(const LineDevice &) = delete;
    LineDevice &operator=(const LineDevice &) = delete;

    // Nothing, with error set, when the line cannot be set up.
    [[nodiscard]] static std::unique_ptr<LineDevice> createPty(int baud, QString &error);
    [[nodiscard]] static std::unique_ptr<LineDevice> openDevice(const QString &path, int baud, QString &error);

    [[nodiscard]] int fd() const { return fd_; }
    // What a master opens.
    [[nodiscard]] const QString &path() const { return path_; }
    // The rate the modules hear requests at now; 0 for a speed no module runs at.
    [[nodiscard]] int rate() const;

private:
    LineDevice(int fd, int termiosFd, QString path, int fixedBaud);

    int fd_;
    int termiosFd_; // the pty's slave side, held open so the master never sees a hang-up; -1 for a device
    QString path_;
    int fixedBaud_;
};
