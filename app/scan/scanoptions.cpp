// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scan/scanoptions.h"

QList<int> ScanOptions::allRates()
{
    QList<int> rates = SearchSweep::RateTable();
    // indexOf() gives -1 for a missing rate, so RateTable() must contain DefaultFirstRate.
    rates.move(rates.indexOf(DefaultFirstRate), 0);
    return rates;
}
