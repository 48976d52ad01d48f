// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

// A module's misbehaviour on the line, for tests of the tool's silence rules. The fields
// combine; the default is a sound module.
struct SimFault {
    bool silent = false;                 // hears and acts, but its reply never reaches the line
    bool corruptCrc = false;             // the last CRC byte of every reply is wrong
    std::chrono::microseconds delay{0};  // the reply starts this much later
    int pieceLength = 0;                 // > 0: the reply goes out in pieces of this many bytes …
    std::chrono::microseconds pieceGap{0}; // … with this much silence between them
    std::optional<quint8> strayByte{};   // one more byte right after the reply
};
