// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// What a port reaches: a serial device of this machine, or a line behind Ethernet.
enum class LineKind : quint8 {
    Serial,    // a device of the system (or the virtual bus)
    Tcp,       // tcp://: a raw serial server, RTU frames as they are
    Rfc2217,   // rfc2217://: a serial server whose rate the tool sets by Telnet COM port control
    ModbusTcp, // mbtcp://: a Modbus TCP gateway, MBAP header and no CRC on the wire
};

namespace LineKinds {

// The URL scheme of a network kind ("tcp", "rfc2217", "mbtcp"); empty for Serial.
[[nodiscard]] QString scheme(LineKind kind);
// Whether the server's own configuration fixes the line's rate (raw TCP, Modbus TCP): the
// tool cannot set it, the rate it is told says what the server runs at.
[[nodiscard]] constexpr bool rateFixed(LineKind kind)
{
    return kind == LineKind::Tcp || kind == LineKind::ModbusTcp;
}

} // namespace LineKinds
