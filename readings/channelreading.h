// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// A channel of a module's readings, as its panel names it.
struct ReadingChannel {
    QString name;  // "Ch0", "DI15", "冷端"
    bool digital;  // a 0/1 input, drawn as steps
};

// One channel of one valid reply, decoded once for the panel's box and everyone else who
// keeps it (a recording, the trend, the logger).
struct ChannelReading {
    QString shown;                // as the panel shows it; empty where it shows nothing new
    std::optional<double> number; // in unit; none for a faulty sensor or an unknown range
    QString unit;                 // "V", "mA", "℃", "kHz", "count"; empty for a digital input
    quint16 raw = 0;              // the register, or the input's bit
};

using ChannelReadings = QList<ChannelReading>;
