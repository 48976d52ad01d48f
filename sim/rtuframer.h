// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/simclock.h"

#include <QByteArray>

#include <optional>

// Cuts the byte stream a slave hears into frames by the silence between them, as the
// Modbus serial line does: a silence of more than 3.5 character times at the line's rate
// (1.75 ms at rates above 19200 baud) ends a frame. Whatever stands between two such
// silences is one frame, well-formed or not; what a frame says is the modules' business.
class RtuFramer
{
public:
    // The longest frame the serial line carries; a longer run of bytes is dropped whole.
    static constexpr qsizetype MaxFrame = 256;

    explicit RtuFramer(SimClock::Time gap)
        : gap_(gap)
    {
    }

    void setGap(SimClock::Time gap) { gap_ = gap; }

    // Bytes heard at now. When more than the gap passed since the bytes before them, the
    // frame that silence ended.
    [[nodiscard]] std::optional<QByteArray> feed(const QByteArray &bytes, SimClock::Time now);
    // The frame being heard, once more than the gap has passed since its last byte.
    [[nodiscard]] std::optional<QByteArray> expire(SimClock::Time now);
    // The first moment at which the frame being heard is over if nothing more comes;
    // nothing while no frame is being heard.
    [[nodiscard]] std::optional<SimClock::Time> endsAt() const;

    // 3.5 characters of 10 bits (8N1) at baud, and 1.75 ms above 19200 baud.
    [[nodiscard]] static SimClock::Time gapAt(int baud);

private:
    [[nodiscard]] std::optional<QByteArray> take();

    SimClock::Time gap_;
    QByteArray buffer_;
    bool hearing_ = false;
    bool overlong_ = false;
    SimClock::Time last_{0};
};
