// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

// How often a model is polled and at which rates it is driven: one row per model, which its
// panel, the logger and whatever else polls it read alike. Where a poll and its reply do not
// fit the period (a 2412 at 1200 baud), the line's own timing makes every other tick wait.
struct ModelPace {
    enum class Rates { Nine, EightWithout28800 };

    QString code; // "2117"
    Rates rates;
    std::chrono::milliseconds slowPeriod; // at 1200 and 2400 baud
    std::chrono::milliseconds period;     // at every other rate

    // The rate texts ("9600") a module of the model is driven at.
    [[nodiscard]] const QStringList &acceptedRates() const;
    [[nodiscard]] std::chrono::milliseconds periodAt(int baud) const;

    // The row of one of the twelve model codes; a code that is none of them is a fault of
    // the caller.
    [[nodiscard]] static const ModelPace &of(const QString &code);
    [[nodiscard]] static const QList<ModelPace> &all();
};
