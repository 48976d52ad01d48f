// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"

#include <QString>

#include <chrono>

class RegisterReply;

// What the search asks each address and what it lists of an answer.
struct FoundModule {
    int code = 0;     // the model's number (2412); 0 for a model text none of the twelve has
    QString reported; // the model text as it came, as the grid shows it: "QLIX- 2 1 1 7R"
    quint8 address = 0;
    int baud = 0;     // the rate the module reports
    // How long after the query's end on the line its reply was seen to start, whole ms rounded
    // up: what the panel, the logger and the console add to every answer's time.
    std::chrono::milliseconds latency{0};

    // As the grid and the exports show it.
    [[nodiscard]] QString shownModel() const;
    [[nodiscard]] QString shownRate() const { return QString::number(baud); }

    bool operator==(const FoundModule &) const = default;
};

namespace Identification {

// Holding registers 0 … 15: the model text in 0 … 4, the rate code in 12; a 37-byte reply.
[[nodiscard]] EightByteRequest query(quint8 address);

// Whether bytes are the identification reply of address: function 3, 32 bytes of registers
// (37 in all), from that address, CRC correct. Only such a reply to the address asked lists a
// module; any other frame on the line (another address's, another function's) lists nothing.
[[nodiscard]] bool answers(const QByteArray &bytes, quint8 address);

// The model text and rate of an identification reply, as many of the model's characters as
// it holds.
[[nodiscard]] FoundModule decode(const RegisterReply &reply);
// As decode(), for a reply heard at baud: a module at a rate register 12 has no code for
// (28800) cannot report it there, and is listed at the rate it answered at, where it is
// found again.
[[nodiscard]] FoundModule decode(const RegisterReply &reply, int baud);

} // namespace Identification
