// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchsweep.h"

#include "link/baudcodes.h"
#include "link/linetime.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Walks a range of bus addresses once per rate and hands out the rate for each following pass.
// start() resets the state, advance() moves on after each query until passOver() is true, and
// nextPassRate() then rewinds to the first address and yields a rate or ends the search. Address
// and progress move together, while passIndex_ marks the next rate not yet handed out.
constexpr quint8 FirstRateCode = 3;

// The rates given that modules run at, in the order of BaudCode's table.
QList<int> runningRates(const QList<int> &given)
{
    QList<int> rates;
    for (const BaudCode::Rate &rate : BaudCode::rates()) {
        if (given.contains(rate.baud))
            rates << rate.baud;
    }
    return rates;
}

} // namespace

const QList<int> &SearchSweep::RateTable()
{
    static const QList<int> table = [] {
        QList<int> rates;
        for (const QString &rate : BaudCode::eightRates())
            rates << rate.toInt();
        return rates;
    }();
    return table;
}

quint8 SearchSweep::rateIndex(int baud)
{
    if (const qsizetype index = RateTable().indexOf(baud); index >= 0)
        return quint8(FirstRateCode + index);
    // The one rate modules run at that the table lacks.
    const bool running = BaudCode::codeInAddressRegister(QString::number(baud)).has_value();
    return running ? quint8(FirstRateCode + RateTable().size()) : 0;
}

std::chrono::milliseconds SearchSweep::period(int baud)
{
    return LineTime::slowRate(baud) ? 500ms : 200ms;
}

// last_ is clamped against the already clamped first_, so a reversed range such as 20 … 10 shrinks
// to the single address 20.
SearchSweep::SearchSweep(quint8 first, quint8 last, const QList<int> &rates)
    : first_(std::clamp(first, FirstAddress, LastAddress))
    , last_(std::clamp(last, first_, LastAddress))
    , rates_(runningRates(rates))
    , address_(first_)
{
}

void SearchSweep::start()
{
    passIndex_ = 0;
    address_ = first_;
    progress_ = 1;
}

void SearchSweep::advance()
{
    // After address 254 this reaches 255, which still fits a quint8, so passOver() turns true
    // instead of the address wrapping to 0.
    ++address_;
    ++progress_;
}

void SearchSweep::resumeAt(quint8 address)
{
    address_ = std::clamp(address, first_, last_);
    progress_ = quint8(address_ - first_ + 1);
}

std::optional<int> SearchSweep::nextPassRate(quint8 chosenRateCode)
{
    address_ = first_;
    progress_ = 1;
    const int passes = int(rates_.size());
    // The first pass already ran at the chosen rate, so its entry is stepped over here when its
    // turn comes.
    if (passIndex_ < passes && rateIndex(rates_.at(passIndex_)) == chosenRateCode)
        ++passIndex_;
    if (passIndex_ >= passes)
        return std::nullopt;
    return rates_.at(passIndex_++);
}
