// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/pollrun.h"

#include "line/lineschedule.h"

#include "link/commport.h"
#include "link/linetime.h"
#include "readings/modelreadings.h"

using namespace std::chrono;

PollRun::PollRun(CommPort &port, QObject *parent)
    : QObject(parent)
    , port_(port)
    , link_(port)
    , schedule_(new LineSchedule(this))
{
    // First of the port's listeners: the line is free before a window hears of a failure.
    connect(&port_, &CommPort::portFailed, this, &PollRun::lost);
    connect(&port_, &CommPort::outputWritten, this, &PollRun::frameLeft);
    connect(&port_, &CommPort::onComm, this, &PollRun::received);
    // What the port holds when an answer's time is up is all of it: nothing, a fragment,
    // or an exception shorter than the reply the receive event waits for.
    connect(schedule_, &LineSchedule::answerTimeUp, this, [this] { finish(port_.waitingInput()); });
    // A write the port has not got out within its bound: the close decides, draining what it
    // can and reporting what it cannot. Either way no echo can be read on a closed port.
    connect(schedule_, &LineSchedule::writeOverdue, this, [this] {
        (void)closePort();
        finish({});
    });
}

PollRun::~PollRun() = default;

void PollRun::setDecoding(const ModelReadings &model, Settings settings)
{
    model_ = &model;
    settings_ = std::move(settings);
}

void PollRun::setLatency(milliseconds latency)
{
    latencyOf_ = [latency](quint8, int) { return latency; };
}

void PollRun::setClock(LineSchedule::Clock clock)
{
    schedule_->setClock(std::move(clock));
}

bool PollRun::send(Purpose purpose, const EightByteRequest &request, RtuExchange::OpenFirst open)
{
    return link_.sendRequest(request, open) && queued(purpose, RequestFrame(request));
}

bool PollRun::send(const RequestFrame &request, RtuExchange::OpenFirst open)
{
    return link_.sendRequest(request, open) && queued(Purpose::Any, request);
}

bool PollRun::queued(Purpose purpose, const RequestFrame &request)
{
    onLine_ = OnLine{purpose, request, {}};
    onLine_->sentAt.start();
    const int baud = port_.baudRate();
    // A write holds what waits for it (a stop, an exit) until its echo; nobody answers a
    // broadcast, which is carried out in the silence after it.
    if (purpose == Purpose::Write || request.broadcast())
        schedule_->writeQueued(answerTime(request, baud), request.broadcast() ? 0us : LineTime::silence(baud),
                               LineTime::drainBound(request.lineLength(), baud));
    else
        schedule_->pollQueued(answerTime(request, baud), LineTime::silence(baud));
    return true;
}

microseconds PollRun::answerTime(const RequestFrame &request, int baud) const
{
    // A network line's own delay comes on top of the module's.
    return answerTime(request, baud, latencyOf(request, baud) + port_.networkAllowance());
}

microseconds PollRun::answerTime(const RequestFrame &request, int baud, milliseconds latency)
{
    return LineTime::roundTrip(request.lineLength(), request.replyLength(), baud, LineTime::ResponseAllowance + latency);
}

milliseconds PollRun::latencyOf(const RequestFrame &request, int baud) const
{
    return latencyOf_ && !request.broadcast() ? latencyOf_(request.address(), baud) : 0ms;
}

void PollRun::takeWholeAnswer()
{
    if (port_.thresholdReached())
        received(CommPort::ReceiveEvent);
}

bool PollRun::occupied() const
{
    return schedule_->occupied();
}

bool PollRun::writesPending() const
{
    return schedule_->writesPending();
}

void PollRun::whenFree(std::function<void()> work)
{
    schedule_->whenFree(std::move(work));
}

void PollRun::afterWrites(std::function<void()> work)
{
    schedule_->afterWrites(std::move(work));
}

void PollRun::holdWaiting()
{
    schedule_->holdWaiting();
}

void PollRun::resumeWaiting()
{
    schedule_->resumeWaiting();
}

bool PollRun::closePort()
{
    // A close that drained the port got the queued frame out: its answer's time starts now.
    const bool drained = port_.closeIfOpen();
    if (drained)
        schedule_->frameLeft();
    return drained;
}

void PollRun::frameLeft()
{
    schedule_->frameLeft();
    // Nobody answers a broadcast: it is done once it has left.
    if (onLine_ && onLine_->request.broadcast())
        finish({});
}

void PollRun::received(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return;
    // Bytes taken while the request is still in the port are not its answer.
    const bool awaited = onLine_ && !schedule_->frameQueuedInPort();
    if (onLine_ && onLine_->purpose == Purpose::Any && !link_.answerWhole(commEvent))
        return;
    // Taken whatever its CRC; the verdict checks it.
    (void)link_.takeReply(commEvent);
    if (awaited)
        finish(link_.lastReceived());
    schedule_->replyTaken();
}

void PollRun::finish(const QByteArray &answer)
{
    std::optional<OnLine> request = std::exchange(onLine_, std::nullopt);
    if (!request)
        return;
    Answer result{request->purpose, request->request, answer, {}, std::nullopt,
                  milliseconds(request->sentAt.elapsed())};
    // Nobody answers a broadcast: its verdict stays "no reply".
    if (!request->request.broadcast())
        result.verdict = ReplyVerdict::of(request->request, answer);
    if (result.purpose == Purpose::Poll && result.verdict.valid() && model_)
        result.readings = model_->decode(RegisterReply(answer), settings_ ? settings_() : QStringList());
    emit answered(result);
}

void PollRun::lost(const QString &message)
{
    // The port is closed: nothing is on the line any longer.
    onLine_.reset();
    schedule_->release();
    emit portFailed(message);
}
