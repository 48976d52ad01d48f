// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <span>

// How the reply table shows registers: one register a row as unsigned, signed, hex or
// binary, or two registers a row as one 32-bit float or integer, the first register's word
// high (as most maps write it) or low.
enum class ValueView : quint8 {
    Unsigned,
    Signed,
    Hex,
    Binary,
    FloatHighFirst,
    FloatLowFirst,
    Int32HighFirst,
    Int32LowFirst,
};

struct ValueRow {
    QString address; // "100", or "100～101" for a pair
    QString value;

    bool operator==(const ValueRow &) const = default;
};

namespace ValueViews {

struct Named {
    ValueView view;
    const char *name; // translated in the caption

    // What the console's view box offers: "无符号十进制".
    [[nodiscard]] QString caption() const;
};
// In the order the console offers them.
[[nodiscard]] std::span<const Named> all();

// Registers first, first + 1 …; a pair view leaves a last register without its partner
// shown as having none.
[[nodiscard]] QList<ValueRow> registerRows(quint16 first, const QList<quint16> &values, ValueView view);
// Coils or inputs as 0 and 1.
[[nodiscard]] QList<ValueRow> bitRows(quint16 first, const QList<bool> &bits);

} // namespace ValueViews
