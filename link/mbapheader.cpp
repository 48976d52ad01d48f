// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/mbapheader.h"

namespace {

constexpr int CrcBytes = 2; // the RTU frame's, which the wire did not carry

quint16 word(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

} // namespace

std::optional<MbapHeader> MbapHeader::read(const QByteArray &bytes)
{
    if (bytes.size() < Size)
        return std::nullopt;
    return MbapHeader{word(bytes, 0), word(bytes, 2), word(bytes, 4), quint8(bytes.at(6))};
}

namespace Mbap {

bool replyFits(const QByteArray &replyHeader, const QByteArray &requestHeader, const QByteArray &rtuFrame)
{
    const std::optional<MbapHeader> reply = MbapHeader::read(replyHeader);
    const std::optional<MbapHeader> request = MbapHeader::read(requestHeader);
    // The RTU frame is the unit id and the PDU, with its CRC after them.
    return reply && request && reply->protocol == 0 && reply->transaction == request->transaction
           && reply->unit == request->unit && rtuFrame.size() > CrcBytes
           && quint8(rtuFrame.at(0)) == reply->unit && reply->length == rtuFrame.size() - CrcBytes;
}

} // namespace Mbap
