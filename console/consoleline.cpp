// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consoleline.h"

#include "link/commport.h"
#include "link/linetime.h"
#include "link/portfactory.h"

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
    , run_(new PollRun(*port_, this))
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
    connect(run_, &PollRun::answered, this, &ConsoleLine::settle);
    connect(run_, &PollRun::portFailed, this, &ConsoleLine::portFailed);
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

void ConsoleLine::setLatencyOf(PollRun::LatencyOf latencyOf)
{
    run_->setLatencyOf(std::move(latencyOf));
}

milliseconds ConsoleLine::roundTrip(const ConsoleRequest &request) const
{
    // A broadcast's answer is the silence in which every module carries it out.
    return ceil<milliseconds>(run_->answerTime(request.frame(), baud_) + LineTime::silence(baud_));
}

void ConsoleLine::send(const ConsoleRequest &request)
{
    run_->whenFree([this, request] {
        transmit(request);
        run_->whenFree([this] { closeUnlessLooping(); });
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
    run_->whenFree([this] { closeUnlessLooping(); });
}

void ConsoleLine::loopTick()
{
    // A whole reply whose receive event is still on its way is taken, and the silence after
    // it kept, before the next request could throw it away.
    run_->takeWholeAnswer();
    // A tick whose request still waits for the line adds none behind it.
    if (loopSendWaiting_)
        return;
    loopSendWaiting_ = true;
    run_->whenFree([this] {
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
        port_->setUpLine(baud_);
    }
    // A failure has been reported through portFailed().
    if (!run_->send(request.frame(), RtuExchange::OpenFirst::Yes))
        return;
    onLine_ = request;
    if (looping())
        loopTimer_->start();
}

void ConsoleLine::settle(const PollRun::Answer &answer)
{
    const std::optional<ConsoleRequest> request = std::exchange(onLine_, std::nullopt);
    if (!request)
        return;
    emit answered({*request, run_->lastRequest(), answer.bytes, answer.verdict, answer.waited});
}

void ConsoleLine::portFailed(const QString &message)
{
    loopTimer_->stop();
    loopRequest_.reset();
    onLine_.reset();
    emit refused(message);
}
