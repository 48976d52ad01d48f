// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/channelreading.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class CodeTable;
class DisplayPattern;

// How a voltage or current input module's raw reading (0 … 65535) is shown: each range
// has its formula, in volts or milliamps, and the pattern it is shown with. A range is
// named as its code table names it in the language shown, matched whole, character for
// character; a text that names no range shows nothing, so its channel keeps what it showed.
class VoltageScale
{
public:
    struct Range {
        quint16 code;
        double (*reading)(double raw);
        const DisplayPattern *pattern;
        QString unit;
    };

    VoltageScale(const CodeTable &names, QList<Range> ranges);

    // The channel's text, number and unit under the range named; none for a text that names no range.
    [[nodiscard]] std::optional<ChannelReading> reading(const QString &rangeText, quint16 raw) const;
    [[nodiscard]] std::optional<QString> shown(const QString &rangeText, quint16 raw) const
    {
        const std::optional<ChannelReading> r = reading(rangeText, raw);
        return r ? std::optional(r->shown) : std::nullopt;
    }

    // The eight-channel module whose one range is chosen in the panel only: "0～5V" …
    // "4～20mA"; its bipolar ranges divide by 65535.
    [[nodiscard]] static const VoltageScale &model2412();
    // The module with a range per channel, "0～+5V" … "±10V"; its bipolar ranges divide
    // by 32768, so that raw 32768 is exactly zero.
    [[nodiscard]] static const VoltageScale &model2418();

private:
    const CodeTable &names_;
    QList<Range> ranges_;
};
