// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/log/readinglogger.h"

#include "app/log/portreopener.h"
#include "line/lineschedule.h"
#include "readings/readingrecorder.h"

#include "link/commport.h"
#include "link/linetime.h"

#include <QTimer>

ReadingLogger::ReadingLogger(CommPort &port, const ModelReadings &model, quint8 address, QStringList settings,
                             std::chrono::milliseconds period, ReadingRecorder &recorder, Clock clock, QObject *parent)
    : QObject(parent)
    , port_(port)
    , model_(model)
    , address_(address)
    , settings_(std::move(settings))
    , period_(period)
    , recorder_(recorder)
    , clock_(clock)
    , link_(port)
    , schedule_(new LineSchedule(this))
    , reopener_(new PortReopener(port, this))
    , timer_(new QTimer(this))
    , settingsKnown_(model.openingRead == nullptr)
{
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(period_);
    connect(timer_, &QTimer::timeout, this, &ReadingLogger::tick);
    connect(&port_, &CommPort::onComm, this, &ReadingLogger::onComm);
    connect(&port_, &CommPort::outputWritten, schedule_, &LineSchedule::frameLeft);
    // What the port holds when a read's time is up is all its answer: nothing, a fragment,
    // or an exception shorter than the reply the receive event waits for.
    connect(schedule_, &LineSchedule::answerTimeUp, this, [this] {
        const QByteArray &waiting = port_.waitingInput();
        if (onLine_) {
            const ReplyVerdict verdict = ReplyVerdict::of(*onLine_, waiting);
            settle(verdict, verdict.valid() ? std::optional<RegisterReply>(waiting) : std::nullopt);
        }
    });
    connect(reopener_, &PortReopener::lost, this, &ReadingLogger::portLost);
    connect(reopener_, &PortReopener::back, this, &ReadingLogger::notice);
}

ReadingLogger::~ReadingLogger() = default;

void ReadingLogger::start()
{
    book_.start(clock_(), period_);
    timer_->start();
    reopener_->open();
}

void ReadingLogger::stop()
{
    timer_->stop();
    book_.stop();
}

void ReadingLogger::tick()
{
    // While the port is down its reopener has the say: a poll would only fail again.
    if (!port_.portOpen())
        return;
    // A whole reply whose receive event is still on its way is taken, not thrown away by
    // the next request.
    if (port_.thresholdReached())
        onComm(CommPort::ReceiveEvent);
    // Half-duplex: not over a frame still in the port, an answer that can still be
    // arriving, or the silence after it. A tick that finds the line busy is skipped.
    if (schedule_->occupied())
        return;
    send(opening() ? model_.openingRead(address_) : model_.poll(address_));
}

void ReadingLogger::send(const Request &request)
{
    const int baud = port_.baudRate();
    if (!link_.SendRequest(request))
        return; // reported, and the reopener has it
    schedule_->pollQueued(
        LineTime::roundTrip(LineTime::FrameBytes, request.replyLength, baud, LineTime::ResponseAllowance + latency_),
        LineTime::silence(baud));
    onLine_ = request;
    if (!opening())
        book_.polled();
}

void ReadingLogger::onComm(int commEvent)
{
    // Bytes taken while the read is still in the port are not its answer.
    const bool answered = !schedule_->frameQueuedInPort();
    const std::optional<RegisterReply> reply = link_.CheckReply(commEvent);
    if (answered && onLine_ && commEvent == CommPort::ReceiveEvent)
        settle(ReplyVerdict::of(*onLine_, link_.lastReceived()), reply);
    schedule_->replyTaken();
}

void ReadingLogger::settle(const ReplyVerdict &verdict, const std::optional<RegisterReply> &reply)
{
    onLine_.reset();
    if (opening()) {
        if (verdict.valid() && reply) {
            settingsRead(*reply);
        } else if (!settingsMissReported_) {
            settingsMissReported_ = true;
            emit notice(tr("尚未读到%1，每个周期重试").arg(model_.settingName));
        }
        return;
    }
    const QDateTime at = clock_();
    book_.settled(verdict, at);
    if (verdict.valid() && reply)
        record(*reply, at);
}

void ReadingLogger::settingsRead(const RegisterReply &reply)
{
    const QStringList read = model_.settingsOf(reply);
    QStringList shown;
    for (int n = 0; n < read.size(); ++n)
        shown << QStringLiteral("%1 %2").arg(model_.channels.value(n).name,
                                             read.at(n).isEmpty() ? tr("（未知代码）") : read.at(n));
    settingsKnown_ = true;
    settings_ = read; // the 2424's temperatures read the same under any types
    emit notice(tr("%1：%2").arg(model_.settingName, shown.join(tr("，", "between the items of a list"))));
}

void ReadingLogger::record(const RegisterReply &reply, const QDateTime &at)
{
    const ChannelReadings readings = model_.decode(reply, settings_);
    if (const std::optional<QString> failure = recorder_.record(at, readings)) {
        stop();
        emit recordingFailed(*failure);
    }
}

void ReadingLogger::portLost(const QString &message)
{
    // The port is closed: nothing of ours is on the line any longer.
    onLine_.reset();
    schedule_->release();
    // The close at the end may find the adapter gone: nothing is retried then.
    if (timer_->isActive())
        emit notice(message);
}

QStringList ReadingLogger::summary() const
{
    // Every count, the refusals by kind among them.
    return {book_.status(clock_()).details,
            tr("已记录 %1 行 · 端口中断 %2 次").arg(recorder_.rows()).arg(reopener_->failures())};
}
