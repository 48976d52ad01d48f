// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

// How long a reply is, by the Modbus rules rather than by one length fixed beforehand: its
// first bytes say whether it is an exception (5 bytes), a read's reply whose byte count says
// how much data follows, or the eight-byte echo of a write.
namespace ReplyFraming {

// Address, function, and an exception code or a byte count: enough to know the rest.
inline constexpr int HeadLength = 3;

// The whole length of the reply that bytes begin; nothing while its head is not in, or for a
// function whose replies have no rule here.
[[nodiscard]] std::optional<int> wholeLength(const QByteArray &bytes);

} // namespace ReplyFraming
