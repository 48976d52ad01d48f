// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The MBAP header of Modbus TCP: transaction id, protocol 0, the length of what follows it,
// and the unit id, which a gateway takes as the module's address. What follows is the PDU
// (function and data) without a CRC.
namespace Mbap {

inline constexpr int HeaderLength = 7;
// The length field counts the unit id and the PDU: at least a function, at most what an RTU
// frame of 256 bytes holds without its address and CRC.
inline constexpr int ShortestLength = 2;
inline constexpr int LongestLength = 254;

struct Frame {
    quint16 transaction = 0;
    quint8 unit = 0;
    QByteArray pdu;
    QByteArray header; // as on the wire

    // The RTU frame the windows see: the unit as the address, the PDU, its CRC.
    [[nodiscard]] QByteArray rtu() const;
};

// The wire bytes of the RTU frame rtu (address, PDU, CRC) under transaction; nothing when it
// is too short to hold an address, a function and a CRC, or too long for the length field.
[[nodiscard]] std::optional<Frame> fromRtu(const QByteArray &rtu, quint16 transaction);
[[nodiscard]] QByteArray wire(const Frame &frame);

// The frames of a stream in chunks as they come. A header is judged before anything it
// announces is read: a length outside ShortestLength … LongestLength or a protocol other
// than 0 leaves nothing in the stream that can be trusted, and the reader takes nothing
// more.
class Reader
{
public:
    struct Chunk {
        QList<Frame> frames;
        std::optional<QString> violation; // untranslated detail
    };

    [[nodiscard]] Chunk read(const QByteArray &bytes);
    // Part of a frame has come and the rest has not.
    [[nodiscard]] bool midFrame() const { return !pending_.isEmpty(); }

private:
    QByteArray pending_;
    bool broken_ = false;
};

} // namespace Mbap
