// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// The eight functions the register console sends, as data: what each reads or writes and
// how many items one request of it may carry.
struct ConsoleFunction {
    enum class Items : quint8 { Bits, Registers };

    quint8 code;
    const char *name; // "读保持寄存器", translated in the caption
    Items items;
    bool writes;
    int maxCount; // 1 for the single writes

    // "03 读保持寄存器"
    [[nodiscard]] QString caption() const;
    [[nodiscard]] bool single() const { return writes && maxCount == 1; }
    [[nodiscard]] bool bits() const { return items == Items::Bits; }

    [[nodiscard]] static std::span<const ConsoleFunction> all();
    // The row of a code; every code the console offers has one.
    [[nodiscard]] static const ConsoleFunction &of(quint8 code);
};
