#include "search/searchsweep.h"

#include "link/baudcodes.h"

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

void SearchSweep::start()
{
    passIndex_ = 0;
    address_ = FirstAddress;
    progress_ = 1;
}

void SearchSweep::advance()
{
    ++address_;
    ++progress_;
}

std::optional<int> SearchSweep::nextPassRate(quint8 chosenRateCode)
{
    address_ = FirstAddress;
    progress_ = 1;
    if (passIndex_ < Passes && rateCode(RateTable().at(passIndex_)) == chosenRateCode)
        ++passIndex_;
    if (passIndex_ >= Passes)
        return std::nullopt;
    return RateTable().at(passIndex_++);
}
