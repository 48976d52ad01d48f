// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The rates a module can run at and the two one-byte codes a module stores them in:
// table A in the low byte of register 0, table B in the low byte of register 12.
namespace BaudCode {

struct Rate {
    int baud;
    quint8 registerZeroCode;
    std::optional<quint8> registerTwelveCode; // 28800 has none
};

// All nine rates, slowest first.
[[nodiscard]] const QList<Rate> &rates();

// "1200" … "115200" without 28800: the search's rates and the two-button configuration's.
[[nodiscard]] const QStringList &eightRates();
// The eight with 28800 in its place: what most panels and the one-button configuration accept.
[[nodiscard]] const QStringList &nineRates();

[[nodiscard]] std::optional<quint8> codeInAddressRegister(const QString &rateText);
[[nodiscard]] std::optional<quint8> codeInRateRegister(const QString &rateText);
// Reads a register 12 byte as a module does: only bits 3 … 5 count.
[[nodiscard]] QString rateFromRegisterTwelve(quint8 code);

// "9600,n,8,1": the line is always 8 data bits, no parity, 1 stop bit.
[[nodiscard]] QString settingsText(const QString &rateText);
// The rate of a settings text, 0 when it names none.
[[nodiscard]] int baudOfSettings(const QString &settings);

} // namespace BaudCode
