#include "link/link.h"

#include "link/commport.h"
#include "link/crc.h"

Link::Link(CommPort &port)
    : port_(port)
{
}

quint16 Link::calcle(quint8 length) const
{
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

void Link::SendRequest(const FrameHeader &header, int replyLength, OpenFirst open)
{
    request_ = QByteArray(reinterpret_cast<const char *>(header.data()), qsizetype(header.size()));
    fillFrameBuffer(request_, 5);
    crc_ = qint16(calcle(crclenth));
    const quint16 crc = quint16(crc_);
    request_.append(char(crc & 0xFF));
    request_.append(char((crc & 0xFF00) >> 8));

    // A port that failed to open has reported it once; writing would report it again.
    if (open == OpenFirst::Yes && !port_.openIfClosed())
        return;
    port_.output(request_);
    port_.setInBufferCount(0);
    port_.setRThreshold(replyLength);
}

bool Link::CheckReply(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return false;
    reply_ = port_.input();
    const qsizetype n = reply_.size();
    if (n < MinReplyLength || n > MaxReplyLength)
        return false;
    fillFrameBuffer(reply_, quint8(n - 3));
    crc_ = qint16(calcle(crclenth));
    const quint16 crc = quint16(crc_);
    return replyByte(int(n) - 1) == ((crc & 0xFF00) >> 8) && replyByte(int(n) - 2) == (crc & 0xFF);
}

quint8 Link::replyByte(int index) const
{
    return index >= 0 && index < reply_.size() ? quint8(reply_.at(index)) : 0;
}
