// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// Numbers as a technician types them into the console: decimal (with a sign), hex after
// "0x" or binary after "0b", either case, blanks around ignored; and lists of them.
namespace TypedNumber {

// Nothing for any other text, and for a number beyond 32 bits.
[[nodiscard]] std::optional<qint64> parse(const QString &text);
// The items of a list separated by blanks or commas (ASCII, full-width, or 、).
[[nodiscard]] QStringList items(const QString &text);

} // namespace TypedNumber
