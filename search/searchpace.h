#pragma once

#include <qnamespace.h>

#include <chrono>

// How long a search gives each address before it queries the next: the window's period,
// a quicker one where the line allows it, or a fixed time.
class SearchPace
{
public:
    enum class Mode { Window, Quick, Fixed };

    // What a quick wait leaves beyond the round trip on the line: a USB adapter's latency
    // timer (16 ms by default) and a module's own turnaround.
    static constexpr std::chrono::milliseconds QuickMargin{40};

    SearchPace() = default;
    [[nodiscard]] static SearchPace quick();
    [[nodiscard]] static SearchPace fixed(std::chrono::milliseconds wait);

    [[nodiscard]] Mode mode() const { return mode_; }
    // The wait per address at baud. Quick: the query's and the 37-byte reply's round trip
    // plus QuickMargin, in whole 10 ms, never longer than the window's period.
    [[nodiscard]] std::chrono::milliseconds at(int baud) const;
    // The window's periods are long beside the line's times; a shorter wait must not come
    // early, as a coarse timer may (by 5 %), into a reply that needs the whole of it.
    [[nodiscard]] Qt::TimerType timerType() const;

    // The shortest wait in which a reply at baud can be in: a shorter one sends the next
    // query into it.
    [[nodiscard]] static std::chrono::milliseconds shortest(int baud);

    bool operator==(const SearchPace &) const = default;

private:
    Mode mode_ = Mode::Window;
    std::chrono::milliseconds fixed_{0};
};
