// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/panelbase.h"

#include "panels/frame/configframe.h"
#include "line/lineschedule.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "panels/frame/panelreadings.h"
#include "kit/prompt.h"

#include "kit/windowentries.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/logging.h"
#include "link/portfactory.h"
#include "link/replyverdict.h"
#include "link/requestframe.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int BufferSize = 512;

// Frames carry their caption on the border line, from the frame's corner, so that the
// controls placed inside at small offsets sit within the border.
const QString FrameStyle = QStringLiteral(
    "QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 7px; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 7px; padding: 0px; }");

Qt::WindowFlags frameFlags(const PanelModel &model)
{
    // A fixed tool window: no task-bar entry, no minimise or maximise, a close box only where the row has one.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (model.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

PanelBase::PanelBase(const PanelContext &context, const QString &modelCode, std::span<const ControlSpec> controls)
    : QDialog(context.mainWindow, frameFlags(PanelModel::of(modelCode)))
    , selection_(context.selection)
    , prompt_(context.prompt)
    , mainWindow_(context.mainWindow)
    , model_(PanelModel::of(modelCode))
    , MSComm(context.ports.create())
    , link_(*MSComm)
    , Timer(new QTimer(this))
    , schedule_(new LineSchedule(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(model_.caption());
    MSComm->setHolder(tr("%1 面板").arg(model_.caption()));
    setFixedSize(model_.clientArea);

    Timer->setObjectName(QStringLiteral("Timer"));
    // The period that goes with the port's own default rate, until the load sets the module's.
    Timer->setInterval(model_.periodAt(MSComm->baudRate()));
    connect(Timer, &QTimer::timeout, this, &PanelBase::Timer_Timer);
    connect(MSComm.get(), &CommPort::onComm, this, &PanelBase::MSComm_OnComm);
    connect(MSComm.get(), &CommPort::portFailed, this, &PanelBase::reportPortFailure);
    connect(MSComm.get(), &CommPort::outputWritten, schedule_, &LineSchedule::frameLeft);
    // A write the port has not got out within its bound: the close decides, draining what
    // it can and reporting what it cannot. Either way no echo can be read on a closed port.
    connect(schedule_, &LineSchedule::writeOverdue, this, [this] {
        (void)closePort();
        settleWrite({});
    });
    // What the port holds when an answer's time is up is all of it: nothing, a fragment,
    // or an exception shorter than the reply or echo the receive event waits for.
    connect(schedule_, &LineSchedule::answerTimeUp, this, [this] {
        if (awaited_ == Awaited::Echo)
            settleWrite(MSComm->waitingInput());
        else
            settlePoll(MSComm->waitingInput());
    });

    // The panel's own controls first, so that they come first in the focus chain.
    buildControls(*this, controls);
    wireFrameControls();
    auto *config = new ConfigFrame(model_.config, selection_, prompt_, this);
    connect(config, &ConfigFrame::writeRequested, this, &PanelBase::writeConfiguration);
    setStyleSheet(FrameStyle);
    WindowEntries::attach(*this);
    if (const ModelReadings *readings = ModelReadings::of(model_.code); readings && readingToggle_)
        readings_ = new PanelReadings(*this, *readings, selection_, prompt_, context.statusShown, context.clock);
}

PanelBase::~PanelBase()
{
    MSComm->closeIfOpen();
}

void PanelBase::open()
{
    setWindowModality(Qt::WindowModal);
    show();
}

void PanelBase::setVisible(bool visible)
{
    if (visible && lifecycle_ == Lifecycle::Created) {
        lifecycle_ = Lifecycle::Loaded;
        Form_Load();
        placeOnFirstShow();
        qCDebug(lcPanel, "%s panel open: address %s, %s baud, COM%s", qUtf8Printable(model_.code),
                qUtf8Printable(selection_.SelectAddr), qUtf8Printable(selection_.selectbaud),
                qUtf8Printable(selection_.SelectComm));
    }
    QDialog::setVisible(visible);
}

void PanelBase::wireFrameControls()
{
    connect(&control<QPushButton>(*this, QStringLiteral("Command_Exit")), &QPushButton::clicked, this,
            &PanelBase::Command_Exit_Click);
    if (model_.readingToggle.isEmpty())
        return;
    readingToggle_ = &control<QPushButton>(*this, model_.readingToggle);
    connect(readingToggle_, &QPushButton::clicked, this, &PanelBase::toggleReading);
}

quint8 PanelBase::slaveAddress() const
{
    return quint8(selection_.SelectAddr.toUInt());
}

std::chrono::microseconds PanelBase::answerTime(int answerBytes) const
{
    // A module found slow to start answering is given that much longer every time.
    return LineTime::roundTrip(LineTime::FrameBytes, answerBytes, MSComm->baudRate(),
                               LineTime::ResponseAllowance + selection_.latency);
}

bool PanelBase::sendRead(const Request &request, Link::OpenFirst open)
{
    if (!link_.SendRequest(request, open))
        return false;
    schedule_->pollQueued(answerTime(request.replyLength), LineTime::silence(MSComm->baudRate()));
    return true;
}

void PanelBase::sendWrite(const Request &request, WriteSubject subject, PortAfterWrite after, WriteDone done)
{
    schedule_->whenFree([this, request, subject, after, done = std::move(done)]() mutable {
        if (!link_.SendRequest(request, Link::OpenFirst::Yes)) {
            if (done)
                done(false);
            return;
        }
        const int baud = MSComm->baudRate();
        awaited_ = Awaited::Echo;
        writeOnLine_ = WriteOnLine{request, subject, after, std::move(done)};
        // A broadcast is carried out in the silence after it; nobody echoes it.
        const bool echoed = request.replyLength > 0;
        schedule_->writeQueued(answerTime(request.replyLength), echoed ? LineTime::silence(baud) : std::chrono::microseconds::zero(),
                               LineTime::drainBound(LineTime::FrameBytes, baud));
    });
}

void PanelBase::settleWrite(const QByteArray &answer)
{
    std::optional<WriteOnLine> write = std::exchange(writeOnLine_, std::nullopt);
    if (!write)
        return;
    const RequestFrame frame(write->request);
    const ReplyVerdict verdict = frame.broadcast() ? ReplyVerdict{ReplyVerdict::Kind::Valid} : ReplyVerdict::of(frame, answer);
    qCDebug(lcPanel, "%s panel, write to register %d: %s", qUtf8Printable(model_.code), frame.first(),
            verdict.valid() ? "confirmed" : "not confirmed");
    if (!verdict.valid()) {
        // Told from the event loop, once the line's bookkeeping is done.
        const QString message = WriteConfirmation::notConfirmed(write->subject, frame.address(), verdict);
        QMetaObject::invokeMethod(this, [this, message] { prompt_.error(this, message); }, Qt::QueuedConnection);
    }
    if (write->after == PortAfterWrite::Close)
        (void)closePort();
    if (write->done)
        write->done(verdict.valid());
}

bool PanelBase::closePort()
{
    // A close that drained the port got the queued frame out: its answer's time starts now.
    const bool drained = MSComm->closeIfOpen();
    if (drained)
        schedule_->frameLeft();
    return drained;
}

void PanelBase::confirmRepower()
{
    // A question never runs inside the line's or the port's callbacks: it comes from the event
    // loop once the write's bookkeeping is done, and what waits for the line waits for it.
    schedule_->holdWaiting();
    QMetaObject::invokeMethod(this, &PanelBase::askRepower, Qt::QueuedConnection);
}

void PanelBase::askRepower()
{
    // A failure's message runs an event loop inside the port's callback: the notice comes
    // after it, not from inside it.
    if (failureShown_) {
        repowerAfterFailure_ = true;
        return;
    }
    const bool confirmed = prompt_.question(this, tr("请给设备重新上电使配置有效！"));
    // Work pressed before the notice goes out before the panel closes.
    schedule_->resumeWaiting();
    if (confirmed)
        closePanel();
}

void PanelBase::reject()
{
    Command_Exit_Click();
}

void PanelBase::closeEvent(QCloseEvent *event)
{
    if (lifecycle_ == Lifecycle::Closed) {
        event->accept();
        return;
    }
    // Only the exit steps and a title-bar close box close without the question; a close
    // from elsewhere (the window manager) asks as the exit button does.
    if (lifecycle_ != Lifecycle::Closing && !model_.closeBox && !exitConfirmed()) {
        event->ignore();
        return;
    }
    if (lifecycle_ != Lifecycle::Closing && schedule_->writesPending()) {
        // A write still on its way is finished first.
        event->ignore();
        closePanel();
        return;
    }
    lifecycle_ = Lifecycle::Closed;
    Timer->stop();
    MSComm->closeIfOpen();
    qCDebug(lcPanel, "%s panel closed", qUtf8Printable(model_.code));
    event->accept();
    emit panelClosed();
}

void PanelBase::Form_Load()
{
    for (int i = 0; i < model_.valueBoxes; ++i)
        control<QWidget>(*this, QStringLiteral("Text_Ch%1").arg(i)).setEnabled(false);
    MSComm->closeIfOpen();
    MSComm->setCommPort(selection_.SelectComm.toInt());
    const QString &rate = selection_.selectbaud;
    if (model_.acceptedRates().contains(rate)) {
        MSComm->setSettings(BaudCode::settingsText(rate));
        Timer->stop();
        Timer->setInterval(model_.periodAt(rate.toInt()));
    }
    MSComm->setInputMode(1);
    MSComm->setOutBufferSize(BufferSize);
    MSComm->setInBufferSize(BufferSize);
    MSComm->setInBufferCount(0);
    if (model_.readsAtLoad) {
        awaited_ = Awaited::LoadTimeRead;
        loadTimeRead();
    }
}

void PanelBase::placeOnFirstShow()
{
    const bool onMainWindow = model_.firstShown == PanelModel::FirstShown::CentredOnMainWindow && mainWindow_;
    const QRect area = onMainWindow ? mainWindow_->frameGeometry() : screen()->availableGeometry();
    QRect placed({}, size());
    placed.moveCenter(area.center());
    move(placed.topLeft());
}

void PanelBase::Command_Exit_Click()
{
    if (exitConfirmed())
        closePanel();
}

void PanelBase::toggleReading()
{
    if (reading_)
        stopReading();
    else
        startReading();
}

void PanelBase::startReading()
{
    reading_ = true;
    readingToggle_->setText(tr("停    止"));
    if (!MSComm->openIfClosed())
        return; // reported, and the toggle put back by the failure
    Timer->start();
    if (readings_)
        readings_->readingStarted(std::chrono::milliseconds(Timer->interval()));
    qCDebug(lcPanel, "%s panel reading, a poll every %d ms", qUtf8Printable(model_.code), Timer->interval());
    emit readingChanged(true);
}

void PanelBase::stopReading()
{
    reading_ = false;
    readingToggle_->setText(readCaption());
    Timer->stop();
    // The poll on the line belongs to the reading that stopped: its late reply counts in
    // none, not in the next one's.
    pollOnLine_.reset();
    if (readings_)
        readings_->readingStopped();
    emit readingChanged(false);
    schedule_->afterWrites([this] {
        // A stop that waited for a write: reading may have been switched on again since.
        // The line stays the answer's for its time: closing the port does not stop a module
        // that has begun to answer.
        if (!reading())
            closePort();
    });
}

bool PanelBase::reading() const
{
    return reading_;
}

QString PanelBase::readCaption()
{
    return tr("读    取");
}

QString PanelBase::exitCaption()
{
    return tr("退    出");
}

void PanelBase::Timer_Timer()
{
    // The write-only panels never read, and a tick that outlives a stop must not poll.
    if (!reading())
        return;
    // A whole reply whose receive event is still on its way is taken, not thrown away by
    // the next request.
    if (MSComm->thresholdReached())
        MSComm_OnComm(CommPort::ReceiveEvent);
    // Half-duplex: not over a frame still in the port, an answer that can still be arriving,
    // the silence after it, or work waiting for the line.
    if (schedule_->occupied())
        return;
    // A configuration write may have closed the port under a running reading: the poll
    // takes the line back, so reading goes on after a cancelled re-power notice.
    if (MSComm->openIfClosed())
        poll();
}

void PanelBase::poll()
{
    awaited_ = Awaited::Poll;
    pollOnLine_ = readings_->model().poll(slaveAddress());
    if (!sendRead(*pollOnLine_)) {
        pollOnLine_.reset();
        return;
    }
    readings_->polled();
}

ChannelReadings PanelBase::pollReadings(const RegisterReply &reply)
{
    decoded_ = readings_->model().decode(reply, readingSettings());
    return *decoded_;
}

void PanelBase::settlePoll(const QByteArray &answer)
{
    const std::optional<Request> poll = std::exchange(pollOnLine_, std::nullopt);
    const std::optional<ChannelReadings> readings = std::exchange(decoded_, std::nullopt);
    if (poll && reading())
        readings_->settled(ReplyVerdict::of(*poll, answer), readings ? &*readings : nullptr);
}

void PanelBase::MSComm_OnComm(int commEvent)
{
    // Bytes taken while the request is still in the port are not its answer.
    const bool answered = !schedule_->frameQueuedInPort();
    decoded_.reset();
    const std::optional<RegisterReply> reply = link_.CheckReply(commEvent);
    if (awaited_ == Awaited::Echo) {
        if (answered && commEvent == CommPort::ReceiveEvent)
            settleWrite(link_.lastReceived());
        schedule_->replyTaken();
        return;
    }
    // Once reading has stopped, a poll's late reply changes nothing on the panel.
    if (reply && (awaited_ == Awaited::LoadTimeRead || reading()))
        decodeReply(*reply);
    if (answered && awaited_ == Awaited::Poll && commEvent == CommPort::ReceiveEvent)
        settlePoll(link_.lastReceived());
    schedule_->replyTaken();
}

void PanelBase::writeConfiguration(quint16 reg, quint16 value, WriteSubject subject, PortAfterWrite after)
{
    sendWrite(Frames::writeSingleRegister(slaveAddress(), reg, value), subject, after, [this](bool confirmed) {
        if (confirmed)
            confirmRepower();
    });
}

void PanelBase::reportPortFailure(const QString &message)
{
    qCDebug(lcPanel, "%s panel, port failure: %s", qUtf8Printable(model_.code), qUtf8Printable(message));
    // The work that needed the port stops before the message shows, at every failure: one
    // that comes while the message of another is up (a write it let go that cannot leave
    // either) must free the line as well.
    if (reading())
        stopReading();
    // The port is closed: nothing is on the line, and the write awaiting its echo failed,
    // which this message tells.
    if (std::optional<WriteOnLine> write = std::exchange(writeOnLine_, std::nullopt); write && write->done)
        write->done(false);
    pollOnLine_.reset();
    schedule_->release();
    // One message per user action or tick: an open that fails and the write behind it
    // are one failure.
    if (failureReported_)
        return;
    failureReported_ = true;
    failureShown_ = true;
    prompt_.error(this, message);
    failureShown_ = false;
    if (std::exchange(repowerAfterFailure_, false))
        QMetaObject::invokeMethod(this, &PanelBase::askRepower, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, [this] { failureReported_ = false; }, Qt::QueuedConnection);
}

bool PanelBase::exitConfirmed()
{
    return !model_.exitAsks || prompt_.question(this, tr("确定退出测试吗？"));
}

void PanelBase::closePanel()
{
    schedule_->afterWrites([this] {
        if (lifecycle_ == Lifecycle::Closing || lifecycle_ == Lifecycle::Closed)
            return;
        lifecycle_ = Lifecycle::Closing;
        close();
    });
}

