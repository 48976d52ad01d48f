// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/lineschedule.h"
#include "link/rtuexchange.h"
#include "link/replyverdict.h"
#include "link/requestframe.h"
#include "readings/channelreading.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class CommPort;
struct ModelReadings;

// One port's half-duplex line, driven by every window that polls (a panel, the logger, the
// register console): one request at a time, each given its answer's time from when it left
// the port and the silence after its answer; work that needs the line meanwhile waits its
// turn (LineSchedule). Each answer is judged once, and a poll's valid reply decoded once, so
// that whatever shows or keeps it takes the same result. What a window does with an answer,
// and when it asks, stays the window's.
class PollRun : public QObject
{
    Q_OBJECT

public:
    // What a request asks; its answer is known by it, not by its bytes.
    enum class Purpose {
        Poll,         // the model's poll, whose valid reply is decoded
        SettingsRead, // what a window reads before it polls: the 2418's ranges, the 2424's types
        Write,        // done only when its echo confirms it
        Any,          // the console's: any function, its answer framed by the Modbus rules
    };

    struct Answer {
        Purpose purpose;
        RequestFrame request;
        QByteArray bytes; // what came back, whatever it is; nothing for a broadcast
        ReplyVerdict verdict; // no reply for a broadcast, which nobody answers
        std::optional<ChannelReadings> readings; // of a poll's valid reply
        std::chrono::milliseconds waited{0};     // from the request handed to the port
    };

    // How long the module at an address was found to take to start answering at a rate.
    using LatencyOf = std::function<std::chrono::milliseconds(quint8 address, int baud)>;
    using Settings = std::function<QStringList()>;

    explicit PollRun(CommPort &port, QObject *parent = nullptr);
    ~PollRun() override;

    [[nodiscard]] CommPort &port() const { return port_; }
    // The frame sent last, as it went to the port.
    [[nodiscard]] const QByteArray &lastRequest() const { return link_.lastRequest(); }

    // How polls are decoded: the model's row, under the settings of the moment.
    void setDecoding(const ModelReadings &model, Settings settings);
    // Every answer's time grows by the latency of the module asked.
    void setLatencyOf(LatencyOf latencyOf) { latencyOf_ = std::move(latencyOf); }
    void setLatency(std::chrono::milliseconds latency);
    // What the silence after an answer runs out on while nothing waits for the line: the
    // steady clock unless a test or a fuzz script keeps the time.
    void setClock(LineSchedule::Clock clock);

    // Sends now; the line must be free. An eight-byte request waits for exactly its answer's
    // length, a request of the console's for what the Modbus rules frame. False when the
    // port failed, which it has reported.
    [[nodiscard]] bool send(Purpose purpose, const EightByteRequest &request, RtuExchange::OpenFirst open = RtuExchange::OpenFirst::No);
    [[nodiscard]] bool send(const RequestFrame &request, RtuExchange::OpenFirst open = RtuExchange::OpenFirst::No);

    // From a request's first byte to the end of its answer's time, at the port's rate, with
    // what the port's network adds.
    [[nodiscard]] std::chrono::microseconds answerTime(const RequestFrame &request, int baud) const;
    // The same for a module that takes latency to start answering, without a run.
    [[nodiscard]] static std::chrono::microseconds answerTime(const RequestFrame &request, int baud,
                                                              std::chrono::milliseconds latency);

    // A whole answer whose receive event is still on its way is taken now, before a tick
    // decides whether the line is free: the next request would throw it away.
    void takeWholeAnswer();

    // While the line is busy or work waits for it, a tick must not send.
    [[nodiscard]] bool occupied() const;
    // A write has not left, awaits its echo, or waits for the line.
    [[nodiscard]] bool writesPending() const;
    // Runs work once the line is free, after everything before it.
    void whenFree(std::function<void()> work);
    // Runs work once no write is on the line or waits for it.
    void afterWrites(std::function<void()> work);
    // While held (a question is on the screen), waiting work stays waiting.
    void holdWaiting();
    void resumeWaiting();

    // Closes the port if open; true when every queued byte left it, which a frame still
    // queued counts as having left.
    bool closePort();

signals:
    void answered(const PollRun::Answer &answer);
    // The port failed; the line is free and the request on it got no answer. The message
    // names the port, its device and the reason.
    void portFailed(const QString &message);

private:
    struct OnLine {
        Purpose purpose;
        RequestFrame request;
        QElapsedTimer sentAt;
    };

    [[nodiscard]] bool queued(Purpose purpose, const RequestFrame &request);
    void frameLeft();
    void received(int commEvent);
    void finish(const QByteArray &answer);
    void lost(const QString &message);
    [[nodiscard]] std::chrono::milliseconds latencyOf(const RequestFrame &request, int baud) const;

    CommPort &port_;
    RtuExchange link_;
    LineSchedule *schedule_;
    const ModelReadings *model_ = nullptr;
    Settings settings_;
    LatencyOf latencyOf_;
    std::optional<OnLine> onLine_; // whose answer is awaited
};
