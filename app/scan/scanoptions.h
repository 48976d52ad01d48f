// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/lineoption.h"
#include "search/searchpace.h"
#include "search/searchsweep.h"

#include <QList>
#include <QString>

// What one run of qlix-2800r-scan searches, on which line, and how it prints the result.
struct ScanOptions {
    enum class Format { Table, Csv, Json };

    LineOption line;
    // The rate the window's rate list starts at, searched first when no rate is named.
    static constexpr int DefaultFirstRate = 9600;
    // The eight rates of the search, DefaultFirstRate first.
    [[nodiscard]] static QList<int> allRates();

    // The rates to search: the first one first, as the rate chosen in the window, the
    // others in the order the window's sweep takes them.
    QList<int> rates = allRates();
    quint8 from = SearchSweep::FirstAddress;
    quint8 to = SearchSweep::LastAddress;
    SearchPace pace;
    Format format = Format::Table;
    QString saveLine; // --save-line: where the modules found are kept as a line file

    bool operator==(const ScanOptions &) const = default;
};
