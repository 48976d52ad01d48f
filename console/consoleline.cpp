// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consoleline.h"

#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/portfactory.h"
#include "line/lineschedule.h"

#include <QTimer>

using namespace std::chrono;

namespace {

// "COM1 已由主窗口打开，请先关闭"; a holder that begins with a Latin letter or a digit (a
// panel's caption) is set apart by a blank, as Chinese text sets Latin words.
QString heldMessage(int portNumber, const QString &holder)
{
    const bool latin = !holder.isEmpty() && holder.at(0).unicode() < 0x80;
    //: %2 is a blank before a holder that begins with a Latin letter, %3 the holder ("主窗口")
    return ConsoleLine::tr("COM%1 已由%2%3打开，请先关闭").arg(portNumber).arg(latin ? QStringLiteral(" ") : QString(), holder);
}

} // namespace

ConsoleLine::ConsoleLine(const PortFactory &ports, QObject *parent)
    : QObject(parent)
    , port_(ports.create())
    , link_(*port_)
    , schedule_(new LineSchedule(this))
    , loopTimer_(new QTimer(this))
{
    // How the console's port names its holder to the other windows.
    //: the console, as "COM1 is open in …" names it
    port_->setHolder(tr("寄存器读写"));
    loopTimer_->setObjectName(QStringLiteral("LoopTimer"));
    loopTimer_->setTimerType(Qt::PreciseTimer);
    // Restarted by each request of a loop as it goes out: requests are a period apart at
    // least, also after one that had to wait for the line.
    loopTimer_->setSingleShot(true);
    connect(loopTimer_, &QTimer::timeout, this, &ConsoleLine::loopTick);
    connect(port_.get(), &CommPort::onComm, this, &ConsoleLine::receive);
    connect(port_.get(), &CommPort::portFailed, this, &ConsoleLine::portFailed);
    connect(port_.get(), &CommPort::outputWritten, this, &ConsoleLine::frameLeft);
    // A broadcast the port has not got out within its bound: the close drains what it can
    // and reports what it cannot.
    connect(schedule_, &LineSchedule::writeOverdue, this, [this] {
        if (port_->closeIfOpen())
            frameLeft();
    });
    connect(schedule_, &LineSchedule::answerTimeUp, this, [this] { settle(port_->waitingInput()); });
}

ConsoleLine::~ConsoleLine()
{
    port_->closeIfOpen();
}

void ConsoleLine::setLine(int portNumber, int baud)
{
    portNumber_ = portNumber;
    baud_ = baud;
}

std::optional<QString> ConsoleLine::refusal() const
{
    // While the console's own port is open (a loop), the port is the console's.
    if (port_->portOpen())
        return std::nullopt;
    if (const CommPort *held = CommPort::heldOpen(portNumber_, *port_))
        return heldMessage(portNumber_, held->holder());
    return std::nullopt;
}

microseconds ConsoleLine::answerTime(const RequestFrame &frame, int baud) const
{
    // A broadcast's answer is the silence in which every module carries it out.
    const milliseconds latency = latencyOf_ && !frame.broadcast() ? latencyOf_(frame.address(), baud) : 0ms;
    return LineTime::roundTrip(frame.lineLength(), frame.replyLength(), baud, LineTime::ResponseAllowance + latency);
}

milliseconds ConsoleLine::roundTrip(const ConsoleRequest &request) const
{
    return ceil<milliseconds>(answerTime(request.frame(), baud_) + LineTime::silence(baud_));
}

void ConsoleLine::send(const ConsoleRequest &request)
{
    schedule_->whenFree([this, request] {
        transmit(request);
        schedule_->whenFree([this] { closeUnlessLooping(); });
    });
}

void ConsoleLine::startLoop(const ConsoleRequest &request, milliseconds period)
{
    loopRequest_ = request;
    loopTimer_->setInterval(period);
    loopTick();
}

void ConsoleLine::stopLoop()
{
    loopTimer_->stop();
    if (!std::exchange(loopRequest_, std::nullopt))
        return;
    // The request on the line keeps its answer's time: the port closes after it.
    schedule_->whenFree([this] { closeUnlessLooping(); });
}

void ConsoleLine::loopTick()
{
    // A whole reply whose receive event is still on its way is taken, and the silence after
    // it kept, before the next request could throw it away.
    if (port_->thresholdReached())
        receive(CommPort::ReceiveEvent);
    // A tick whose request still waits for the line adds none behind it.
    if (loopSendWaiting_)
        return;
    loopSendWaiting_ = true;
    schedule_->whenFree([this] {
        loopSendWaiting_ = false;
        if (loopRequest_)
            transmit(*loopRequest_);
    });
}

void ConsoleLine::closeUnlessLooping()
{
    if (!looping())
        port_->closeIfOpen();
}

void ConsoleLine::transmit(const ConsoleRequest &request)
{
    if (const std::optional<QString> message = refusal()) {
        loopTimer_->stop();
        loopRequest_.reset();
        emit refused(*message);
        return;
    }
    if (!port_->portOpen()) {
        port_->setCommPort(portNumber_);
        port_->setSettings(BaudCode::settingsText(QString::number(baud_)));
    }
    const RequestFrame frame = request.frame();
    // A failure has been reported through portFailed().
    if (!link_.SendRequest(frame, Link::OpenFirst::Yes))
        return;
    onLine_ = request;
    sentAt_.start();
    if (looping())
        loopTimer_->start();
    const int baud = port_->baudRate();
    if (frame.broadcast())
        schedule_->writeQueued(answerTime(frame, baud), std::chrono::microseconds::zero(),
                               LineTime::drainBound(frame.lineLength(), baud));
    else
        schedule_->pollQueued(answerTime(frame, baud), LineTime::silence(baud));
}

void ConsoleLine::frameLeft()
{
    schedule_->frameLeft();
    // Nobody answers a broadcast: it is done once it has left.
    if (onLine_ && onLine_->slave == 0)
        settle({});
}

void ConsoleLine::receive(int commEvent)
{
    // Bytes taken while the request is still in the port are not its answer.
    const bool awaited = onLine_ && onLine_->slave != 0 && !schedule_->frameQueuedInPort();
    if (!link_.replyWhole(commEvent))
        return;
    // Taken whatever its CRC; the verdict checks it.
    (void)link_.CheckReply(commEvent);
    if (awaited)
        settle(link_.lastReceived());
    schedule_->replyTaken();
}

void ConsoleLine::settle(const QByteArray &received)
{
    const std::optional<ConsoleRequest> request = std::exchange(onLine_, std::nullopt);
    if (!request)
        return;
    const ReplyVerdict verdict = request->slave == 0 ? ReplyVerdict{} : ReplyVerdict::of(request->frame(), received);
    emit answered({*request, link_.lastRequest(), received, verdict, milliseconds(sentAt_.elapsed())});
}

void ConsoleLine::portFailed(const QString &message)
{
    loopTimer_->stop();
    loopRequest_.reset();
    onLine_.reset();
    schedule_->release();
    emit refused(message);
}
