// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/consoleanswer.h"
#include "console/consolerequest.h"

#include "line/pollrun.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class CommPort;
class PortFactory;
class QTimer;

// The register console's half of the line: its own port, opened for a request and closed
// once the line is free again (a loop keeps it open until it stops), one request at a time
// under the half-duplex rules every window keeps. A reply is taken once it is whole by the
// Modbus rules; what came back, or that nothing did within the answer's time, is answered().
class ConsoleLine : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleLine(const PortFactory &ports, QObject *parent = nullptr);
    ~ConsoleLine() override;

    // The port number and rate of the requests to come, taken when the port next opens.
    void setLine(int portNumber, int baud);
    // How long the module at an address was found to take to start answering at a rate:
    // every answer's time of a request to it grows by that.
    void setLatencyOf(PollRun::LatencyOf latencyOf);
    // Why the port of that number cannot be used now: another window of the tool holds it
    // open ("COM1 已由主窗口打开，请先关闭"). Nothing when it is free.
    [[nodiscard]] std::optional<QString> refusal() const;
    // From a request's first byte to the end of its answer's time at the rate set: the
    // shortest period a loop of it may have.
    [[nodiscard]] std::chrono::milliseconds roundTrip(const ConsoleRequest &request) const;

    // Sends once the line is free, after what was asked before.
    void send(const ConsoleRequest &request);
    // Sends now and again a period after each request went out, each once the line is free,
    // until stopLoop().
    void startLoop(const ConsoleRequest &request, std::chrono::milliseconds period);
    void stopLoop();
    [[nodiscard]] bool looping() const { return loopRequest_.has_value(); }

    [[nodiscard]] CommPort &port() const { return *port_; }

signals:
    void answered(const ConsoleAnswer &answer);
    // Nothing went out: another window holds the port, or the port failed (the message
    // names it). A loop has stopped.
    void refused(const QString &message);

private:
    void transmit(const ConsoleRequest &request);
    void loopTick();
    void closeUnlessLooping();
    void settle(const PollRun::Answer &answer);
    void portFailed(const QString &message);

    std::unique_ptr<CommPort> port_;
    PollRun *run_;
    QTimer *loopTimer_;
    int portNumber_ = 1;
    int baud_ = 9600;
    std::optional<ConsoleRequest> onLine_; // whose answer is awaited
    std::optional<ConsoleRequest> loopRequest_;
    bool loopSendWaiting_ = false; // a tick's request waits for the line
};
