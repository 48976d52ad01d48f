// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/cli/lineoption.h"
#include "line/linemodule.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// What one run of qlix-2800r-log reads, on which line, how often, for how long and where
// its rows go.
struct LogOptions {
    LineOption line;
    // --line: every module of a line file, in place of one module named by the options below.
    QString lineFile;
    std::optional<LineDescription> wholeLine;
    QString model; // "2412": one of the models whose panels poll
    quint8 address = 1;
    int baud = 9600;
    std::chrono::milliseconds period{0};           // the panel's at baud unless given; a line's: 0, back to back
    std::optional<std::chrono::seconds> duration;  // none: until stopped
    QString out;                                   // empty: the standard output
    bool overwrite = false;                        // an existing --out file is replaced, not kept
    QString range;                                 // the 2412's, which its panel's range box starts at unless given
    // How long the module was found to take to start answering (the scanner says): every
    // answer's time grows by it.
    std::chrono::milliseconds latency{0};

    // What the decoding is read under before the module says: the 2412's range.
    [[nodiscard]] QStringList settings() const { return range.isEmpty() ? QStringList() : QStringList{range}; }

    bool operator==(const LogOptions &) const = default;
};
