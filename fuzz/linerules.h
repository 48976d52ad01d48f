// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/fuzzcheck.h"
#include "fuzz/lineframes.h"
#include "fuzz/lineport.h"

#include "link/linetime.h"
#include "link/traffictap.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// The half-duplex line's rules, held at every frame handed to a LinePort: no frame while
// bytes of another are queued in the port; none before every frame that left has had its
// answer's time from its leaving, unless an answer was taken after it left; none within the
// silence after an answer taken.
class LineRules
{
public:
    using Time = LinePort::Time;

    // A frame is being handed to the port at now.
    void handing(const LinePort &port, Time now) const
    {
        FUZZ_CHECK(port.bytesToWrite() == 0);
        const std::vector<LinePort::Frame> &frames = port.frames();
        for (size_t i = answered_; i < frames.size(); ++i) {
            const LinePort::Frame &before = frames[i];
            if (!before.left)
                continue; // thrown away, never on the line
            const int answer = LineFrames::answerBytes(before.bytes);
            FUZZ_CHECK(now >= *before.left + LineTime::roundTrip(int(before.bytes.size()), answer, before.baud));
        }
        if (takenAt_)
            FUZZ_CHECK(now >= *takenAt_ + LineTime::silence(takenBaud_));
    }

    // A receive handler took an answer from the port at now: it answers what has left by then.
    // What a port that has failed still hands on came before it failed, and is no answer on
    // the line after that.
    void taken(const LinePort &port, Time now)
    {
        if (!port.portOpen())
            return;
        takenAt_ = now;
        takenBaud_ = port.baudRate();
        const std::vector<LinePort::Frame> &frames = port.frames();
        answered_ = frames.empty() || frames.back().left ? frames.size() : frames.size() - 1;
    }

    // Calls taken with the bytes of every answer a receive handler takes from a port, for the
    // whole run: the traffic tap is told of each.
    static void whenTaken(std::function<void(const QByteArray &bytes)> taken)
    {
        QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, [taken](const TrafficFrame &frame) {
            const bool received = frame.direction == TrafficFrame::Direction::Received;
            if (received && frame.verdict != TrafficFrame::Verdict::CutShort)
                taken(frame.bytes);
        });
    }

private:
    std::optional<Time> takenAt_;
    int takenBaud_ = 0;
    size_t answered_ = 0; // the frames before it had left when an answer was last taken
};
