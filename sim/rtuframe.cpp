// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/rtuframe.h"

#include "link/crc.h"

namespace RtuFrame {
namespace {

// Adds the Modbus CRC to simulated frames and checks it, both with the link code's routines.
quint16 crcOf(const QByteArray &bytes, qsizetype length)
{
    return crc16Modbus({reinterpret_cast<const quint8 *>(bytes.constData()), size_t(length)});
}

} // namespace

void appendCrc(QByteArray &frame)
{
    // Taken before the appends, so it doesn't cover itself. The low byte goes first: 0x1234 is
    // sent as 34 12.
    const quint16 crc = crcOf(frame, frame.size());
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
}

bool crcMatches(const QByteArray &frame)
{
    // The leading :: selects the link code's function, not this namesake.
    return ::crcMatches(frame);
}

} // namespace RtuFrame
