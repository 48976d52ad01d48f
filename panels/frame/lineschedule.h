#pragma once

#include <QObject>

#include <chrono>
#include <deque>
#include <functional>

class QTimer;

// When the panel's half of a half-duplex line may talk. After a poll the line belongs to
// the reply until it has come or its time on the line has passed; after a write that
// leaves the port open, until the port says the bytes have left or a bound has passed.
// Work that needs the line meanwhile (a write pressed, a stop or exit behind a write) waits
// its turn here, in the order it came, and is never dropped.
class LineSchedule : public QObject
{
    Q_OBJECT

public:
    explicit LineSchedule(QObject *parent = nullptr);

    // A poll went out; its reply can be arriving for roundTrip.
    void pollSent(std::chrono::microseconds roundTrip);
    // The reply was taken from the port, or can no longer come (the port closed).
    void replyDone();
    // A write went out that is done once written() is called, or after bound.
    void writeSent(std::chrono::milliseconds bound);
    void written();
    // The port has gone: nothing is on the line any longer. Waiting work runs from the
    // event loop, not inside the failure that freed the line.
    void release();

    [[nodiscard]] bool lineBusy() const;
    // A write is on the line or waits for it.
    [[nodiscard]] bool writesPending() const;
    // True while the line is busy or work waits: a tick must not poll then.
    [[nodiscard]] bool occupied() const { return lineBusy() || !waiting_.empty(); }

    // Runs work now when nothing occupies the line, otherwise once everything before it is done.
    void whenFree(std::function<void()> work);
    // Runs work now unless a write is on the line or waits, otherwise after the writes:
    // a poll's reply is not worth waiting for, a write is.
    void afterWrites(std::function<void()> work);

signals:
    // A write's bound passed before the port said its bytes had left.
    void writeOverdue();

private:
    enum class Holder { Nobody, Reply, Write };

    void free();
    void runWaiting();
    void expired();

    QTimer *timer_;
    Holder holder_ = Holder::Nobody;
    bool running_ = false; // waiting work is being run: work it queues runs after it
    std::deque<std::function<void()>> waiting_;
};
