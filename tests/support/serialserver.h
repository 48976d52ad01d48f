// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QProcess;

// ser2net in front of a serial device (the simulator's pseudo-terminal), on a TCP port of
// the loopback: raw, with the line at the rate given, or Telnet with RFC 2217, where the
// client sets the rate. Stopped and started again on the same TCP port, as a serial server
// in a cabinet is switched off and on.
class SerialServer
{
public:
    enum class Mode { Raw, Rfc2217 };

    SerialServer(QString device, Mode mode, int baud = 9600);
    ~SerialServer();

    // Starts ser2net and returns once it takes connections; false when it does not.
    [[nodiscard]] bool start();
    void stop();

    [[nodiscard]] int tcpPort() const { return tcpPort_; }
    // The line's URL for the tool: "tcp://127.0.0.1:PORT" or "rfc2217://…".
    [[nodiscard]] QString url() const;

private:
    [[nodiscard]] bool accepting() const;

    QString device_;
    Mode mode_;
    int baud_;
    int tcpPort_ = 0;
    std::unique_ptr<QProcess> process_;
};
