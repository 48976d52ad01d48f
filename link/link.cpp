// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/link.h"

#include "link/commport.h"
#include "link/crc.h"
#include "link/replyframing.h"

// Sends a request through a CommPort and checks the reply. Both SendRequest forms end in send,
// which appends the CRC, writes the frame and arms the receive threshold. On receive events
// replyWhole can tell when a framed reply is complete, and CheckReply takes the bytes and verifies
// them. Both directions use FrameBuffer and crclenth as working space, so each fill replaces the
// last. The port is held by reference and must outlive the Link.
Link::Link(CommPort &port)
    : port_(port)
{
}

quint16 Link::calcle(quint8 length) const
{
    // length is the last index, not a count: 5 covers six bytes. The buffer size caps it.
    const int covered = qMin<int>(length + 1, FrameBuffer.size());
    return crc16Modbus(std::span<const quint8>(FrameBuffer.constData(), size_t(covered)));
}

void Link::fillFrameBuffer(const QByteArray &bytes, quint8 lastIndex)
{
    crclenth = lastIndex;
    FrameBuffer.resize(crclenth + 1);
    for (int i = 0; i <= crclenth; ++i)
        FrameBuffer[i] = quint8(bytes.at(i));
}

bool Link::SendRequest(const Request &request, OpenFirst open)
{
    const FrameHeader &header = request.header;
    return send(QByteArray(reinterpret_cast<const char *>(header.data()), qsizetype(header.size())),
                request.replyLength, open);
}

bool Link::SendRequest(const RequestFrame &request, OpenFirst open)
{
    return send(request.bytes(), request.replyLength() > 0 ? ReplyFraming::HeadLength : 0, open);
}

bool Link::send(QByteArray frame, int threshold, OpenFirst open)
{
    request_ = std::move(frame);
    // Filled before the CRC is appended, so the CRC covers the message alone.
    fillFrameBuffer(request_, quint8(request_.size() - 1));
    crc_ = qint16(calcle(crclenth));
    const quint16 crc = quint16(crc_);
    request_.append(char(crc & 0xFF));
    request_.append(char((crc & 0xFF00) >> 8));

    // A port that failed to open has reported it once; writing would report it again.
    if (open == OpenFirst::Yes && !port_.openIfClosed())
        return false;
    if (!port_.output(request_))
        return false;
    port_.setInBufferCount(0);
    port_.setRThreshold(threshold);
    return true;
}

bool Link::replyWhole(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return false;
    const std::optional<int> whole = ReplyFraming::wholeLength(port_.waitingInput());
    if (!whole)
        return false;
    if (port_.inBufferCount() >= *whole)
        return true;
    port_.setRThreshold(*whole);
    return false;
}

std::optional<RegisterReply> Link::CheckReply(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return std::nullopt;
    received_ = port_.input();
    RegisterReply reply(received_);
    const int n = int(reply.bytes().size());
    if (n < MinReplyLength || n > MaxReplyLength)
        return std::nullopt;
    // n - 3 is the last index before the CRC: a 7-byte reply is summed over bytes 0 to 4. The
    // limit of 256 keeps the index within a quint8.
    fillFrameBuffer(reply.bytes(), quint8(n - 3));
    crc_ = qint16(calcle(crclenth));
    const quint16 crc = quint16(crc_);
    if (reply.byte(n - 1) != ((crc & 0xFF00) >> 8) || reply.byte(n - 2) != (crc & 0xFF))
        return std::nullopt;
    return reply;
}
