#pragma once

#include <QtGlobal>

#include <span>

// CRC-16/MODBUS: polynomial 0xA001 (0x8005 reflected), initial value 0xFFFF, no final XOR.
[[nodiscard]] quint16 crc16Modbus(std::span<const quint8> bytes);
