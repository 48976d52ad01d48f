// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/crc.h"

quint16 crc16Modbus(std::span<const quint8> bytes)
{
    quint16 crc = 0xFFFF;
    for (const quint8 b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            // The lowest bit is kept before the shift drops it, as it decides whether the
            // polynomial is applied.
            const bool carry = crc & 1u;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return crc;
}

bool crcMatches(const QByteArray &frame)
{
    // Two CRC bytes need at least one byte to cover.
    if (frame.size() < 3)
        return false;
    const auto *bytes = reinterpret_cast<const quint8 *>(frame.constData());
    const size_t covered = size_t(frame.size() - 2);
    const quint16 crc = crc16Modbus({bytes, covered});
    // For 01 03 00 00 00 01 the CRC is 0x0A84, so the frame ends in 84 0A.
    return bytes[covered] == (crc & 0xFF) && bytes[covered + 1] == (crc >> 8);
}

void appendCrc(QByteArray &frame)
{
    const quint16 crc = crc16Modbus(std::span(reinterpret_cast<const quint8 *>(frame.constData()), size_t(frame.size())));
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
}
