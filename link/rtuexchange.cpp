// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/rtuexchange.h"

#include "link/commport.h"
#include "link/crc.h"
#include "link/replyframing.h"

// Carries one request at a time over a borrowed port, which must outlive this object. Both
// sendRequest forms end in send(), differing in the threshold they arm. A fixed-length request
// waits for its full answer and goes straight to takeReply(); a framed one waits for the head, and
// answerWhole() then raises the threshold until the answer is complete.
RtuExchange::RtuExchange(CommPort &port)
    : port_(port)
{
}

bool RtuExchange::sendRequest(const EightByteRequest &request, OpenFirst open)
{
    const FrameHeader &header = request.header;
    return send(QByteArray(reinterpret_cast<const char *>(header.data()), qsizetype(header.size())),
                request.replyLength, open);
}

bool RtuExchange::sendRequest(const RequestFrame &request, OpenFirst open)
{
    return send(request.bytes(), request.replyLength() > 0 ? ReplyFraming::HeadLength : 0, open);
}

bool RtuExchange::send(QByteArray frame, int threshold, OpenFirst open)
{
    appendCrc(frame);
    request_ = std::move(frame);

    // A port that failed to open has reported it once; writing would report it again.
    if (open == OpenFirst::Yes && !port_.openIfClosed())
        return false;
    if (!port_.output(request_))
        return false;
    // Leftover bytes must go before the threshold is armed, or they would count towards the new
    // answer.
    port_.setInBufferCount(0);
    port_.setRThreshold(threshold);
    return true;
}

bool RtuExchange::answerWhole(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return false;
    // Only looks at the bytes; they stay in the buffer for takeReply().
    const std::optional<int> whole = ReplyFraming::wholeLength(port_.waitingInput());
    if (!whole)
        return false;
    if (port_.inBufferCount() >= *whole)
        return true;
    port_.setRThreshold(*whole);
    return false;
}

std::optional<RegisterReply> RtuExchange::takeReply(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return std::nullopt;
    // Kept before the checks, so lastReceived() also shows a rejected answer.
    received_ = port_.input();
    const qsizetype n = received_.size();
    if (n < MinReplyLength || n > MaxReplyLength || !crcMatches(received_))
        return std::nullopt;
    return RegisterReply(received_);
}
