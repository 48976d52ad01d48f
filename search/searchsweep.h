#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

// The stepping of a bus search: addresses 1 … 254 in one pass, then the next rate.
// The first pass runs at the chosen rate, so that rate's entry is skipped later.
class SearchSweep
{
public:
    static constexpr quint8 FirstAddress = 1;
    static constexpr quint8 EndOfPass = 255;
    static constexpr int Passes = 8;

    // Rate codes of the window's rate choice: 1200 = 3 … 115200 = 10; 0 = none chosen yet.
    [[nodiscard]] static quint8 rateCode(int baud);

    [[nodiscard]] static const QList<int> &RateTable();

    void start();

    [[nodiscard]] quint8 SweepAddress() const { return address_; }
    [[nodiscard]] quint8 SweepProgress() const { return progress_; }
    [[nodiscard]] int PassIndex() const { return passIndex_; }

    // Moves past the address just queried; SweepAddress() is EndOfPass after 254.
    void advance();

    // At the end of a pass: the rate of the next pass, or nothing when the search is over.
    [[nodiscard]] std::optional<int> nextPassRate(quint8 chosenRateCode);

private:
    quint8 address_ = FirstAddress;
    quint8 progress_ = 0;
    int passIndex_ = 0;
};
