#include "search/searchsweep.h"

#include "link/baudcodes.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr quint8 FirstRateCode = 3;
}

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

quint8 SearchSweep::rateCode(int baud)
{
    const qsizetype index = RateTable().indexOf(baud);
    return index < 0 ? 0 : quint8(FirstRateCode + index);
}

std::chrono::milliseconds SearchSweep::period(int baud)
{
    return baud <= 2400 ? 500ms : 200ms;
}

SearchSweep::SearchSweep(quint8 first, quint8 last, const QList<int> &rates)
    : first_(std::clamp(first, FirstAddress, LastAddress))
    , last_(std::clamp(last, first_, LastAddress))
    , address_(first_)
{
    rates_.removeIf([&](int rate) { return !rates.contains(rate); });
}

void SearchSweep::start()
{
    passIndex_ = 0;
    address_ = first_;
    progress_ = 1;
}

void SearchSweep::advance()
{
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
    if (passIndex_ < passes && rateCode(rates_.at(passIndex_)) == chosenRateCode)
        ++passIndex_;
    if (passIndex_ >= passes)
        return std::nullopt;
    return rates_.at(passIndex_++);
}
