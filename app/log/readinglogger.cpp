// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/log/readinglogger.h"

#include "line/portreopener.h"
#include "readings/readingrecorder.h"

#include "link/commport.h"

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
    , run_(new PollRun(port, this))
    , reopener_(new PortReopener(port, this))
    , timer_(new QTimer(this))
    , settingsKnown_(model.openingRead == nullptr)
{
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(period_);
    connect(timer_, &QTimer::timeout, this, &ReadingLogger::tick);
    run_->setDecoding(model_, [this] { return settings_; });
    connect(run_, &PollRun::answered, this, &ReadingLogger::settle);
    // A poll whose port failed under it got no reply: it is counted so, once, as every poll is.
    connect(run_, &PollRun::portFailed, this, [this] {
        if (std::exchange(pollOnLine_, false))
            book_.settled(ReplyVerdict{}, clock_());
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

void ReadingLogger::setLatency(std::chrono::milliseconds latency)
{
    run_->setLatency(latency);
}

void ReadingLogger::tick()
{
    // While the port is down its reopener has the say: a poll would only fail again.
    if (!port_.portOpen())
        return;
    run_->takeWholeAnswer();
    // Half-duplex: not over a frame still in the port, an answer that can still be
    // arriving, or the silence after it. A tick that finds the line busy is skipped.
    if (run_->occupied())
        return;
    if (opening()) {
        (void)run_->send(PollRun::Purpose::SettingsRead, model_.openingRead(address_));
        return; // reported, and the reopener has it when it failed
    }
    if (run_->send(PollRun::Purpose::Poll, model_.poll(address_))) {
        pollOnLine_ = true;
        book_.polled();
    }
}

void ReadingLogger::settle(const PollRun::Answer &answer)
{
    if (answer.purpose == PollRun::Purpose::SettingsRead) {
        if (answer.verdict.valid()) {
            settingsRead(RegisterReply(answer.bytes));
        } else if (!settingsMissReported_) {
            settingsMissReported_ = true;
            emit notice(settingsMissed(model_));
        }
        return;
    }
    pollOnLine_ = false;
    const QDateTime at = clock_();
    book_.settled(answer.verdict, at);
    if (answer.readings)
        record(*answer.readings, at);
}

void ReadingLogger::settingsRead(const RegisterReply &reply)
{
    const QStringList read = model_.settingsOf(reply);
    settingsKnown_ = true;
    settings_ = read; // the 2424's temperatures read the same under any types
    emit notice(settingsText(model_, read));
}

QString ReadingLogger::settingsText(const ModelReadings &model, const QStringList &read)
{
    QStringList shown;
    for (int n = 0; n < read.size(); ++n)
        shown << QStringLiteral("%1 %2").arg(model.channels.value(n).name,
                                             read.at(n).isEmpty() ? tr("（未知代码）") : read.at(n));
    return tr("%1：%2").arg(model.settingName, shown.join(tr("，", "between the items of a list")));
}

QString ReadingLogger::settingsMissed(const ModelReadings &model)
{
    return tr("尚未读到%1，每个周期重试").arg(model.settingName);
}

void ReadingLogger::record(const ChannelReadings &readings, const QDateTime &at)
{
    if (const std::optional<QString> failure = recorder_.record(at, readings)) {
        stop();
        emit recordingFailed(*failure);
    }
}

void ReadingLogger::portLost(const QString &message)
{
    // The close at the end may find the adapter gone: nothing is retried then.
    if (timer_->isActive())
        emit notice(message);
}

QStringList ReadingLogger::summary() const
{
    // Every count, the refusals by kind among them.
    return {book_.status(clock_()).details,
            recordedText(recorder_.rows(), reopener_->failures())};
}

QString ReadingLogger::recordedText(int rows, int portFailures)
{
    return tr("已记录 %1 行 · 端口中断 %2 次").arg(rows).arg(portFailures);
}
