// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <qnamespace.h>

#include <chrono>

// How a search paces its queries: one per tick of a period (the window's, or a fixed one),
// or quick, where an address is given only the time its module needs to start answering.
//
// A quick wait per address is the query's line time, the 3.5 characters of silence in front
// of an answer and a first-byte allowance. Once it has passed without a byte, the module
// has said that it is not there, and the next address is asked; once a byte has come, the
// reply is given its whole line time and the panels' response allowance (LineTime). A byte
// later than that sends the search back to every address whose module may have sent it, each
// asked again with the time its module would have taken to start and a margin, never more
// than the window's search gives an address.
class SearchPace
{
public:
    enum class Mode { Window, Quick, Fixed };

    static constexpr std::chrono::milliseconds DefaultFirstByte{20};

    SearchPace() = default;
    [[nodiscard]] static SearchPace quick(std::chrono::milliseconds firstByte = DefaultFirstByte);
    [[nodiscard]] static SearchPace fixed(std::chrono::milliseconds wait);

    [[nodiscard]] Mode mode() const { return mode_; }
    [[nodiscard]] bool ticked() const { return mode_ != Mode::Quick; }
    // The period at baud of a ticked pace.
    [[nodiscard]] std::chrono::milliseconds at(int baud) const;
    // The time a quick search gives a module to start answering.
    [[nodiscard]] std::chrono::milliseconds firstByte() const { return firstByte_; }
    // What an address is given once a module turned out slower than firstByte(): never less
    // than the panels' response allowance.
    [[nodiscard]] std::chrono::milliseconds fullAllowance() const;
    // The longest a module may take to start answering at baud and still be found: what is
    // left of the window's period after the query, the silence and the reply. Bytes later
    // than that after every query of a pass answer none of them.
    [[nodiscard]] static std::chrono::milliseconds longestAllowance(int baud);
    // The allowance of an address asked again because bytes came latency after its query
    // (from the silence after it): enough for them, and a margin, at most longestAllowance().
    [[nodiscard]] static std::chrono::milliseconds allowanceAfter(std::chrono::microseconds latency, int baud);
    // The window's periods are long beside the line's times; a shorter wait must not come
    // early, as a coarse timer may (by 5 %), into a reply that needs the whole of it.
    [[nodiscard]] Qt::TimerType timerType() const;

    // The shortest period in which a reply at baud can be in: a shorter one sends the next
    // query into it.
    [[nodiscard]] static std::chrono::milliseconds shortest(int baud);

    bool operator==(const SearchPace &) const = default;

private:
    Mode mode_ = Mode::Window;
    std::chrono::milliseconds fixed_{0};
    std::chrono::milliseconds firstByte_{DefaultFirstByte};
};
