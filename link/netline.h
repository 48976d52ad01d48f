// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/linekind.h"

#include <QString>

#include <variant>

// A line behind Ethernet, as written where a device may be: "tcp://HOST:PORT",
// "rfc2217://HOST:PORT", "mbtcp://HOST[:PORT]" (502 unless given). HOST is a name, an IPv4
// address or an IPv6 address in brackets ("tcp://[fe80::1]:4001").
struct NetLine {
    static constexpr quint16 ModbusTcpPort = 502;

    LineKind kind = LineKind::Tcp;
    QString host; // as written, without brackets
    quint16 port = 0;

    // Whether text is written as a URL ("scheme://…"): it is then a network line or an
    // error, never a device path.
    [[nodiscard]] static bool isUrl(const QString &text);
    // The line text names, or why it is none: the message quotes the text and says what a
    // line is written as.
    [[nodiscard]] static std::variant<NetLine, QString> parse(const QString &text);

    // The URL in one spelling ("mbtcp://plc-7:502"): what the port shows as its device.
    [[nodiscard]] QString url() const;
    [[nodiscard]] bool rateFixed() const { return LineKinds::rateFixed(kind); }

    bool operator==(const NetLine &) const = default;
};
