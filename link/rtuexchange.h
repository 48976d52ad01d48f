// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"
#include "link/reply.h"
#include "link/requestframe.h"

#include <QByteArray>

#include <optional>

class CommPort;

// The RTU exchange over one port: a request's frame built with its CRC and handed to the
// port with the receive threshold its answer needs, and the bytes that came back taken and
// checked. It keeps the frame sent last and the bytes taken last; every driver of a line
// owns one beside its port.
class RtuExchange
{
public:
    explicit RtuExchange(CommPort &port);

    enum class OpenFirst { No, Yes };

    // Appends the CRC, optionally opens the port, writes the frame, empties the input
    // buffer and arms the receive threshold with the request's answer length (0 for a
    // broadcast), in that order. False when the port failed and the frame did not go to it
    // (the failure has been reported).
    [[nodiscard]] bool sendRequest(const EightByteRequest &request, OpenFirst open = OpenFirst::No);
    // The same for a request of any length whose answer is framed by the Modbus rules
    // (answerWhole): the threshold is that of the answer's head, none for a broadcast.
    [[nodiscard]] bool sendRequest(const RequestFrame &request, OpenFirst open = OpenFirst::No);
    // For a receive event after a framed request: true once the waiting bytes are the whole
    // answer their head describes, to be taken. Until then it arms the threshold with that
    // whole length; bytes that no rule frames wait for the answer's time to end.
    [[nodiscard]] bool answerWhole(int commEvent);

    // For a receive event: takes the whole input buffer and hands it on when its last two
    // bytes are the CRC of the others, low byte first.
    [[nodiscard]] std::optional<RegisterReply> takeReply(int commEvent);

    // The frame sent last, as written.
    [[nodiscard]] const QByteArray &lastRequest() const { return request_; }
    // The bytes taken last, whatever their CRC.
    [[nodiscard]] const QByteArray &lastReceived() const { return received_; }

    // The lengths a reply may have: an address, a function and a CRC at least, and what a
    // one-byte count of bytes can describe.
    static constexpr int MinReplyLength = 3;
    static constexpr int MaxReplyLength = 256;

private:
    [[nodiscard]] bool send(QByteArray frame, int threshold, OpenFirst open);

    CommPort &port_;
    QByteArray request_;
    QByteArray received_;
};
