// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/MODBUS worked from its definition, apart from the tool's own: the polynomial
// 0x8005 divides the bits in line order (least significant bit of each byte first) from
// an all-ones register, and the register is read back bit-reversed. An oracle that shares
// no code, and no trick, with what it checks.
[[nodiscard]] inline std::uint16_t definitionCrc(const std::uint8_t *bytes, std::size_t size)
{
    std::uint16_t reg = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool in = (bytes[i] >> bit) & 1;
            const bool top = reg & 0x8000;
            reg = std::uint16_t(reg << 1);
            if (top != in)
                reg ^= 0x8005;
        }
    }
    std::uint16_t reversed = 0;
    for (int bit = 0; bit < 16; ++bit)
        reversed = std::uint16_t(reversed | ((reg >> bit) & 1) << (15 - bit));
    return reversed;
}

// The last two bytes are that CRC of the others, low byte first.
[[nodiscard]] inline bool endsInDefinitionCrc(const std::uint8_t *bytes, std::size_t size)
{
    if (size < 2)
        return false;
    const std::uint16_t crc = definitionCrc(bytes, size - 2);
    return bytes[size - 2] == (crc & 0xFF) && bytes[size - 1] == (crc >> 8);
}
