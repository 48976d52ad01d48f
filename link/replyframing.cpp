// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/replyframing.h"

#include "link/frames.h"

namespace ReplyFraming {

// Works out from a reply's head how many bytes the whole reply takes, CRC included, without
// checking that CRC.
std::optional<int> wholeLength(const QByteArray &bytes)
{
    if (bytes.size() < HeadLength)
        return std::nullopt;
    const quint8 function = quint8(bytes.at(1));
    // Tested before the cases because a flagged code matches none of them.
    if (function & Frames::ExceptionFlag)
        return Frames::ExceptionLength;
    switch (function) {
    // Two registers give a byte count of 4, so 9 bytes in all.
    case Frames::ReadCoils:
    case Frames::ReadDiscreteInputs:
    case Frames::ReadHoldingRegisters:
    case Frames::ReadInputRegisters:
        // Address, function, byte count, the data, CRC.
        return 5 + quint8(bytes.at(2));
    case Frames::WriteSingleCoil:
    case Frames::WriteSingleRegister:
    case Frames::WriteMultipleCoils:
    case Frames::WriteMultipleRegisters:
        return Frames::EchoLength;
    default:
        return std::nullopt;
    }
}

} // namespace ReplyFraming
