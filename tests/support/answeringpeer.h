// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QObject>

// Whatever answers on a fake port's line: each query to an address of the table is
// answered by the bytes given for it, on the next turn of the event loop, whoever they
// say sent them. A line where what answers is not what was asked.
class AnsweringPeer : public QObject
{
public:
    AnsweringPeer(FakeCommPort &port, QHash<quint8, QByteArray> answers)
        : answers_(std::move(answers))
    {
        connect(&port, &FakeCommPort::wrote, this, [this, &port](const QByteArray &query) {
            const QByteArray answer = answers_.value(quint8(query.at(0)));
            if (!answer.isEmpty())
                QMetaObject::invokeMethod(this, [&port, answer] { port.deliver(answer); }, Qt::QueuedConnection);
        });
    }

private:
    QHash<quint8, QByteArray> answers_;
};

// Modules at 1 (a 2117 at 9600) and 7 (a 2974 at 115200) among frames that answer nothing
// asked, each whole with its CRC right: the query to 3 answered by a reply from 9, the one to
// 4 by a reply from 1, the one to 5 by a reply of function 4, the one to 6 by a reply of
// function 3 with 2 bytes of registers. A search lists 1 and 7, each once.
[[nodiscard]] inline QHash<quint8, QByteArray> answersNotAsked()
{
    return {
        {1, searchReply(1, "QLIX-2117R", 0x18)},
        {3, searchReply(9, "QLIX-2412R", 0x18)},
        {4, searchReply(1, "QLIX-2117R", 0x18)},
        {5, withCrc(hex("05 04 20") + searchReply(5, "QLIX-2424R", 0x18).mid(3, 32))},
        {6, withCrc(hex("06 03 02 00 18"))},
        {7, searchReply(7, "QLIX-2974R", 0xF8)},
    };
}
