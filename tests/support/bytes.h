// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

struct EightByteRequest;

// Frames as the module sees them, written out in hex: hex("01 03 00 00 00 10 44 06").
[[nodiscard]] inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The frame with its CRC appended, low byte first.
[[nodiscard]] QByteArray withCrc(QByteArray frame);

// A request as it goes on the line, its CRC appended.
[[nodiscard]] QByteArray frameOf(const EightByteRequest &request);

// A module's answer to the search: registers 0 … 15 with the model text in 0 … 4 and the
// rate byte in the low byte of register 12.
[[nodiscard]] QByteArray searchReply(quint8 address, const QByteArray &modelId, quint8 rateByte);
