// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// CRC handling of the frames a module hears and sends.
namespace RtuFrame {

// Appends the CRC-16/MODBUS of the bytes, low byte first.
void appendCrc(QByteArray &frame);
// The last two bytes are the CRC of the others; false for frames shorter than 3 bytes.
[[nodiscard]] bool crcMatches(const QByteArray &frame);

} // namespace RtuFrame
