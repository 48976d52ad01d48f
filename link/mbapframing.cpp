// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/mbapframing.h"

#include "link/crc.h"

namespace Mbap {
namespace {

// Converts between RTU frames and Modbus TCP. On the way out fromRtu swaps the CRC for a header
// and wire joins header and PDU; on the way in Reader cuts the stream into frames and Frame::rtu
// puts address and CRC back. The length field counts the unit and the PDU.
quint16 bigEndian(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes.at(at)) << 8 | quint8(bytes.at(at + 1)));
}

QByteArray header(quint16 transaction, int length, quint8 unit)
{
    const char bytes[] = {char(transaction >> 8), char(transaction), 0, 0, char(length >> 8), char(length), char(unit)};
    return QByteArray(bytes, sizeof bytes);
}

} // namespace

QByteArray Frame::rtu() const
{
    QByteArray frame = char(unit) + pdu;
    appendCrc(frame);
    return frame;
}

std::optional<Frame> fromRtu(const QByteArray &rtu, quint16 transaction)
{
    // Address, function, CRC at least.
    const qsizetype length = rtu.size() - 2; // the unit and the PDU
    // An eight-byte request gives length 6; an array of under two bytes gives a negative one and
    // is refused here too.
    if (length < ShortestLength || length > LongestLength)
        return std::nullopt;
    Frame frame;
    frame.transaction = transaction;
    frame.unit = quint8(rtu.at(0));
    frame.pdu = rtu.mid(1, length - 1);
    frame.header = header(transaction, int(length), frame.unit);
    return frame;
}

QByteArray wire(const Frame &frame)
{
    return frame.header + frame.pdu;
}

Reader::Chunk Reader::read(const QByteArray &bytes)
{
    Chunk chunk;
    if (broken_)
        return chunk;
    pending_.append(bytes);
    // Six bytes reach to the end of the length field, enough to judge the header; a whole frame is
    // 6 + length bytes.
    while (pending_.size() >= 6) {
        const int length = bigEndian(pending_, 4);
        const quint16 protocol = bigEndian(pending_, 2);
        if (length < ShortestLength || length > LongestLength || protocol != 0) {
            chunk.violation = protocol != 0 ? QStringLiteral("protocol %1").arg(protocol)
                                            : QStringLiteral("length %1").arg(length);
            // With the length in doubt the next header cannot be found, so this reader stays
            // stopped. Frames completed earlier in the chunk are still returned.
            broken_ = true;
            pending_.clear();
            return chunk;
        }
        if (pending_.size() < 6 + length)
            break;
        Frame frame;
        frame.transaction = bigEndian(pending_, 0);
        frame.unit = quint8(pending_.at(6));
        frame.header = pending_.left(HeaderLength);
        // The length includes the unit id, already taken from the header, hence one less.
        frame.pdu = pending_.mid(HeaderLength, length - 1);
        chunk.frames.append(frame);
        pending_.remove(0, 6 + length);
    }
    return chunk;
}

} // namespace Mbap
