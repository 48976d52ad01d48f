// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <span>

// CRC-16/MODBUS: polynomial 0xA001 (0x8005 reflected), initial value 0xFFFF, no final XOR.
[[nodiscard]] quint16 crc16Modbus(std::span<const quint8> bytes);
// Appends the CRC of the bytes, low byte first.
void appendCrc(QByteArray &frame);
// The last two bytes are the CRC of the others, low byte first; false for fewer than 3 bytes.
[[nodiscard]] bool crcMatches(const QByteArray &frame);
