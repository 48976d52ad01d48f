// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/replyverdict.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

// The bookkeeping of a reading: every poll sent since reading started, and what became of
// it (the verdict of its reply), with the time of the last valid reply. From it comes the
// one line of status a technician watches, which turns stale once no valid reply has come
// for three periods (and at least a second).
class PollBook
{
    Q_DECLARE_TR_FUNCTIONS(PollBook)

public:
    struct Counts {
        int polls = 0;
        int valid = 0;
        int noReply = 0;
        int crcWrong = 0;
        int wrongLength = 0;
        int foreign = 0;
        QMap<quint8, int> exceptions; // by exception code

        [[nodiscard]] int refused() const;
    };

    struct Status {
        QString text;
        QString details; // every count, the refusals by kind
        bool stale = false;
    };

    // Reading starts: the counts start again from nothing.
    void start(const QDateTime &at, std::chrono::milliseconds period);
    // Reading stopped: the counts stay for a look, and a silence now is nobody's fault.
    void stop();
    void polled();
    void settled(const ReplyVerdict &verdict, const QDateTime &at);

    [[nodiscard]] const Counts &counts() const { return counts_; }
    [[nodiscard]] const std::optional<QDateTime> &lastValid() const { return lastValid_; }
    [[nodiscard]] bool stale(const QDateTime &now) const;
    [[nodiscard]] Status status(const QDateTime &now) const;

private:
    enum class State { Idle, Running, Stopped };

    [[nodiscard]] QString countsText() const;

    State state_ = State::Idle;
    Counts counts_;
    QDateTime started_;
    std::optional<QDateTime> lastValid_;
    std::chrono::milliseconds period_{0};
};
