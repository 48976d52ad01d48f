// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class CommPort;
class QTimer;

// Keeps a port open for a program that runs on its own (the logger, the line view): a port
// that cannot be opened or fails (an adapter unplugged, a serial server switched off) is
// reported once, then opened again every few seconds until it opens (the adapter plugged
// back), which is reported too; a network line, which connects after its opening, is back
// once a frame has reached its server, so its user sends again once it is reopened. The
// attempts that fail meanwhile say nothing.
class PortReopener : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds RetryEvery{3};

    explicit PortReopener(CommPort &port, QObject *parent = nullptr);

    // Opens the port; a failure starts the attempts.
    void open();
    // No more attempts, nothing more said of this failure: another has the line for now.
    void stop();
    // Failures reported: one per time the port went down.
    [[nodiscard]] int failures() const { return failures_; }

signals:
    // The port went down: the message names the port, the device, the reason and the retry.
    void lost(const QString &message);
    // An attempt opened the port: send on it again (a network line is back once that reached it).
    void reopened();
    void back(const QString &message);

private:
    void failed(const QString &message);
    void retry();
    void cameBack();

    CommPort &port_;
    QTimer *timer_;
    bool down_ = false;
    int failures_ = 0;
};
