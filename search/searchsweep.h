// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "facts/modulefacts.h"

#include <QList>
#include <QtGlobal>

#include <chrono>
#include <optional>

// The stepping of a bus search: the addresses of a range (1 … 254 in the window) in one
// pass, then the next rate. The first pass runs at the chosen rate, so that rate's entry
// is skipped later; the other rates follow in the order of the rate table.
class SearchSweep
{
public:
    static constexpr quint8 FirstAddress = ModuleFacts::EveryModel::FirstAddress;
    static constexpr quint8 LastAddress = ModuleFacts::EveryModel::LastAddress;

    // Rate codes of the window's rate choice: 1200 = 3 … 115200 = 10; 0 = none chosen yet.
    // 28800, which the window never searches, comes after them: 11.
    [[nodiscard]] static quint8 rateIndex(int baud);

    [[nodiscard]] static const QList<int> &RateTable();

    // The time one address is given at a rate: the slow rates need longer for a 37-byte reply.
    [[nodiscard]] static std::chrono::milliseconds period(int baud);

    // The window's sweep: every address at every rate.
    SearchSweep() = default;
    // A sweep over first … last (within 1 … 254) at those of the rates modules run at,
    // slowest first: the rate table's and 28800, where a module a panel moved there is.
    SearchSweep(quint8 first, quint8 last, const QList<int> &rates);

    void start();

    [[nodiscard]] quint8 nextAddress() const { return address_; }
    [[nodiscard]] quint8 SweepProgress() const { return progress_; }
    [[nodiscard]] int PassIndex() const { return passIndex_; }
    [[nodiscard]] int addressesPerPass() const { return last_ - first_ + 1; }

    // Moves past the address just queried.
    void advance();
    // Back to an address of this pass whose query never reached the line.
    void resumeAt(quint8 address);
    // Every address of the pass has been queried.
    [[nodiscard]] bool passOver() const { return address_ > last_; }

    // At the end of a pass: the rate of the next pass, or nothing when the search is over.
    [[nodiscard]] std::optional<int> nextPassRate(quint8 chosenRateCode);

private:
    quint8 first_ = FirstAddress;
    quint8 last_ = LastAddress;
    QList<int> rates_ = RateTable();
    quint8 address_ = FirstAddress;
    quint8 progress_ = 0;
    int passIndex_ = 0;
};
