// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/mbapframing.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The seven bytes that frame a Modbus TCP request or reply on the wire in place of the
// RTU frame's address and CRC: transaction id, protocol (0), the length of what follows
// (the unit id and the PDU) and the unit id, which is the module's address. Big-endian.
struct MbapHeader {
    static constexpr int Size = Mbap::HeaderLength;

    quint16 transaction = 0;
    quint16 protocol = 0;
    quint16 length = 0;
    quint8 unit = 0;

    // The header at the start of bytes; nothing when fewer than Size bytes are given.
    [[nodiscard]] static std::optional<MbapHeader> read(const QByteArray &bytes);

    bool operator==(const MbapHeader &) const = default;
};

namespace Mbap {

// Whether a reply's header fits the request's and the RTU frame it carried (address, PDU and
// the CRC the port put back): the request's transaction and unit, protocol 0, and a length
// that counts the unit id and the PDU. A reply with no request before it fits none.
[[nodiscard]] bool replyFits(const QByteArray &replyHeader, const QByteArray &requestHeader, const QByteArray &rtuFrame);

} // namespace Mbap
