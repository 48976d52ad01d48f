// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"
#include "link/reply.h"
#include "link/requestframe.h"

#include <QByteArray>
#include <QVector>

#include <optional>

class CommPort;

// A window's framing work area: the bytes the CRC covers, the last CRC and the last
// received bytes. Every window owns one beside its port; nothing here is shared.
class Link
{
public:
    explicit Link(CommPort &port);

    enum class OpenFirst { No, Yes };

    // calcle over FrameBuffer elements 0 … crclenth.
    [[nodiscard]] quint16 calcle(quint8 crclenth) const;

    // Builds the eight-byte frame, optionally opens the port, writes it, empties the
    // input buffer and arms the receive threshold with the request's reply length (0 for a
    // write), in that order. False when the port failed and the frame did not go to it
    // (the failure has been reported).
    [[nodiscard]] bool SendRequest(const Request &request, OpenFirst open = OpenFirst::No);
    // The same send step for a request of any length whose reply is framed by the Modbus
    // rules (replyWhole): the threshold is that of the reply's head, none for a broadcast.
    [[nodiscard]] bool SendRequest(const RequestFrame &request, OpenFirst open = OpenFirst::No);
    // For a receive event after a framed request: true once the waiting bytes are the whole
    // reply their head describes, for CheckReply to take. Until then it arms the threshold
    // with that whole length; bytes that no rule frames wait for the answer's time to end.
    [[nodiscard]] bool replyWhole(int commEvent);

    // For a receive event: takes the whole input buffer and hands it on when its last two
    // bytes are the CRC of the others, low byte first.
    [[nodiscard]] std::optional<RegisterReply> CheckReply(int commEvent);

    // The frame SendRequest built last, as written.
    [[nodiscard]] const QByteArray &lastRequest() const { return request_; }
    // The bytes CheckReply took last, whatever their CRC.
    [[nodiscard]] const QByteArray &lastReceived() const { return received_; }

    // A buffer the byte-wide crclenth can describe: 3 … 256 bytes.
    static constexpr int MinReplyLength = 3;
    static constexpr int MaxReplyLength = 256;

private:
    [[nodiscard]] bool send(QByteArray frame, int threshold, OpenFirst open);
    void fillFrameBuffer(const QByteArray &bytes, quint8 crclenth);

    CommPort &port_;
    QVector<quint8> FrameBuffer;
    quint8 crclenth = 0;
    qint16 crc_ = 0; // kept signed as the original member; the bytes are taken unsigned
    QByteArray request_;
    QByteArray received_;
};
