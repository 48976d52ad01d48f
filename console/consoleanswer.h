// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/consolerequest.h"
#include "console/valueview.h"

#include "link/replyverdict.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <chrono>

// What one request of the register console came to: the bytes both ways, the reply's
// verdict and how long it took.
struct ConsoleAnswer {
    Q_DECLARE_TR_FUNCTIONS(ConsoleAnswer)

public:
    ConsoleRequest request;
    QByteArray sent;     // the request on the line, CRC included
    QByteArray received; // the reply taken once whole, or what had come when its time ran out
    ReplyVerdict verdict; // NoReply for a broadcast, which nobody answers
    std::chrono::milliseconds waited{}; // from the send to the reply, or to the end of its time

    // A reply the request can trust, or a broadcast that went out.
    [[nodiscard]] bool succeeded() const { return verdict.valid() || request.slave == 0; }
    // One line for the technician: the reply's verdict, an exception's code and meaning.
    [[nodiscard]] QString outcome() const;
    // The values read, or written once the echo confirmed them; none otherwise.
    [[nodiscard]] QList<ValueRow> rows(ValueView view) const;
};
