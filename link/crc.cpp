#include "link/crc.h"

quint16 crc16Modbus(std::span<const quint8> bytes)
{
    quint16 crc = 0xFFFF;
    for (const quint8 b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = crc & 1u;
            crc >>= 1;
            if (carry)
                crc ^= 0xA001;
        }
    }
    return crc;
}
