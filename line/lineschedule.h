// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>

class QTimer;

// When a window's half of a half-duplex line may talk. A frame handed to the port is
// first queued there; nothing else goes out behind it. Once its bytes have left the port,
// the line belongs to its answer (a read's reply, or the echo that confirms a write) for the
// answer's time, because bytes that left the port are not yet on the wire. An answer taken
// ends that early, and the silence that separates two frames follows it.
// Work that needs the line meanwhile (a write pressed, a stop or exit behind a write)
// waits its turn here, in the order it came, and is never dropped.
//
// A silence that nothing waits for runs out on the clock, with no timer: the next tick,
// a period later, finds the line free without a wake-up of its own at every poll. Work that
// comes during it arms the timer for what is left of it.
class LineSchedule : public QObject
{
    Q_OBJECT

public:
    // Monotonic time from any origin.
    using Clock = std::function<std::chrono::nanoseconds()>;

    explicit LineSchedule(QObject *parent = nullptr);

    // The steady clock unless a test or a fuzz script keeps the time.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // A poll went to the port. Once it has left, its reply can take answerTime, and a reply
    // taken is followed by silence. A port that never sends it reports that itself.
    void pollQueued(std::chrono::microseconds answerTime, std::chrono::microseconds silence);
    // A write went to the port; once it has left, its echo can take answerTime, and an echo
    // taken is followed by silence (none for a broadcast, which nobody answers). A write
    // that has not left within leaveBound is overdue.
    void writeQueued(std::chrono::microseconds answerTime, std::chrono::microseconds silence,
                     std::chrono::milliseconds leaveBound);
    // The queued frame's bytes left the port: the port said so, or a close drained them.
    void frameLeft();
    // The answer was taken from the port: the line falls silent, then it is free.
    void replyTaken();
    // The port has gone: nothing is on the line any longer. Waiting work runs from the
    // event loop, not inside the failure that freed the line.
    void release();

    // While held (a question is on the screen), waiting work stays waiting.
    void holdWaiting();
    void resumeWaiting();

    [[nodiscard]] bool lineBusy() const { return phase() != Phase::Free; }
    // A frame sits in the port, not yet out.
    [[nodiscard]] bool frameQueuedInPort() const { return phase_ == Phase::Queued; }
    // A write has not left the port yet, awaits its echo, or waits for the line: what would
    // close the port behind it (a stop, an exit) waits, so that its echo can be read.
    [[nodiscard]] bool writesPending() const;
    // True while the line is busy or work waits: a tick must not poll then.
    [[nodiscard]] bool occupied() const { return lineBusy() || !waiting_.empty(); }

    // Runs work now when nothing occupies the line, otherwise once everything before it is done.
    void whenFree(std::function<void()> work);
    // Runs work now unless a write is on the line or waits, otherwise after the writes and
    // their echoes: a poll's reply is not worth waiting for, a write's confirmation is.
    void afterWrites(std::function<void()> work);

signals:
    // A write's bound passed before the port said its bytes had left.
    void writeOverdue();
    // A request's answer time passed without an answer taken; the line is not yet free, so
    // what is waiting in the port is still what came back.
    void answerTimeUp();

private:
    enum class Phase { Free, Queued, Answer, Silence };

    void queued(bool write, std::chrono::microseconds answerTime, std::chrono::microseconds silence);
    // The phase as it stands now: a silence kept without the timer is over once its time has passed.
    [[nodiscard]] Phase phase() const;
    [[nodiscard]] bool silenceOnClock() const;
    // Work waits through a silence kept on the clock: the timer frees the line when it ends.
    void timeSilenceForWaiting();
    void enter(Phase phase, std::chrono::microseconds time);
    void free();
    void runWaiting();
    void expired();
    [[nodiscard]] bool writeOnLine() const { return write_ && (phase_ == Phase::Queued || phase_ == Phase::Answer); }

    struct Waiting {
        std::function<void()> work;
        bool afterWritesOnly; // needs the writes out, not the line free
    };

    QTimer *timer_;
    Clock clock_;
    Phase phase_ = Phase::Free;
    std::chrono::nanoseconds silenceEnds_{}; // of a silence kept on the clock
    bool write_ = false; // the frame on the line is a write
    std::chrono::microseconds answerTime_{};
    std::chrono::microseconds silence_{};
    int holds_ = 0;
    bool running_ = false; // waiting work is being run: work it queues runs after it
    std::deque<Waiting> waiting_;
};
