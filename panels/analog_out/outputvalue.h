// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The 16-bit output value a channel's text box asks for: exactly four hexadecimal digits,
// either case, high byte first ("7FFF", "00ff"); blanks after them are ignored. Any other
// text is no value, so that a typo never drives an output to a value nobody typed.
namespace OutputValue {

[[nodiscard]] std::optional<quint16> fromText(const QString &text);

} // namespace OutputValue
