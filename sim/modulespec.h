// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/linetime.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

// A module to put on the bus: its model, address and rate, and how long after a request it
// starts answering on a real-time line, where that is not the modules' usual turnaround.
struct ModuleSpec {
    Q_DECLARE_TR_FUNCTIONS(ModuleSpec)

public:
    static constexpr std::chrono::milliseconds LongestLatency = LineTime::LongestLatency;

    int model;
    quint8 address;
    int baud;
    std::optional<std::chrono::milliseconds> latency = std::nullopt;

    bool operator==(const ModuleSpec &) const = default;

    // "MODEL:ADDRESS:RATE[:LATENCY]" in decimal digits, for example "2412:6:9600" or
    // "2412:6:9600:30" (milliseconds); nothing, with why set, for another text, an unknown
    // model, an address outside 1 … 254, a rate the modules do not run at or a latency over
    // LongestLatency.
    [[nodiscard]] static std::optional<ModuleSpec> parse(const QString &text, QString *why = nullptr);
};

// The demo's line: one module of each model, at different addresses, most at 9600.
[[nodiscard]] const QList<ModuleSpec> &demoModules();
