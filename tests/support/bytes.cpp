// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/bytes.h"

#include "link/crc.h"
#include "link/frames.h"

// Builds whole frames for the tests: the two functions below lay out the bytes and end in withCrc,
// whose checksum covers all that precedes it.
QByteArray withCrc(QByteArray frame)
{
    const quint16 crc = crc16Modbus({reinterpret_cast<const quint8 *>(frame.constData()), size_t(frame.size())});
    return frame.append(char(crc & 0xFF)).append(char(crc >> 8));
}

QByteArray frameOf(const EightByteRequest &request)
{
    return withCrc(QByteArray(reinterpret_cast<const char *>(request.header.data()), qsizetype(request.header.size())));
}

QByteArray searchReply(quint8 address, const QByteArray &modelId, quint8 rateByte)
{
    QByteArray registers(32, '\0');
    // Overwrites as many bytes as it puts in, so a model text of up to 32 bytes keeps the length
    // at the 0x20 announced below.
    registers.replace(0, modelId.size(), modelId);
    // Registers go high byte first: the low byte of register 12 is at 2 * 12 + 1 = 25.
    registers[25] = char(rateByte);
    return withCrc(QByteArray(1, char(address)) + hex("03 20") + registers);
}
