// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/panelbase.h"

#include "panels/frame/configframe.h"
#include "line/modelpace.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "panels/frame/panelreadings.h"
#include "kit/entrymenu.h"
#include "kit/prompt.h"

#include "kit/windowentries.h"
#include "kit/windowplacement.h"
#include "link/commport.h"
#include "link/logging.h"
#include "link/portfactory.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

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
    , port_(context.ports.create())
    , timer_(new QTimer(this))
    , run_(new PollRun(*port_, this))
    , menuBar_(new QMenuBar(this))
    , form_(new QWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(model_.caption());
    port_->setHolder(tr("%1 面板").arg(model_.caption()));
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    form_->setObjectName(QStringLiteral("Form"));
    form_->resize(model_.clientArea); // what the status line is placed in

    timer_->setObjectName(QStringLiteral("Timer"));
    // The period that goes with the port's own default rate, until the load sets the module's.
    timer_->setInterval(ModelPace::of(model_.code).periodAt(port_->baudRate()));
    connect(timer_, &QTimer::timeout, this, &PanelBase::onTick);
    connect(run_, &PollRun::answered, this, &PanelBase::answered);
    connect(run_, &PollRun::portFailed, this, &PanelBase::reportPortFailure);
    // A module found slow to start answering is given that much longer every time.
    run_->setLatency(selection_.latency);

    // The panel's own controls first, so that they come first in the focus chain.
    buildControls(*form_, controls);
    wireFrameControls();
    auto *config = new ConfigFrame(model_.config, selection_, prompt_, form_);
    connect(config, &ConfigFrame::writeRequested, this, &PanelBase::writeConfiguration);
    config->setRateCheck([this](int baud) -> std::optional<QString> {
        if (!port_->rateFixed() || baud == port_->baudRate())
            return std::nullopt;
        QString refusal;
        (void)port_->changeRate(baud, &refusal); // refused: nothing changes
        return refusal;
    });
    setStyleSheet(FrameStyle);
    WindowEntries::attach(*this);
    if (const ModelReadings *readings = ModelReadings::of(model_.code); readings && readingToggle_) {
        readings_ = new PanelReadings(*this, *form_, *readings, selection_, prompt_, context.statusShown, context.clock);
        run_->setDecoding(*readings, [this] { return readingSettings(); });
    }
    buildMenuBar();
    // The form below the menu bar keeps the row's size, and every control its place in it.
    const int barHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, model_.clientArea.width(), barHeight);
    form_->move(0, barHeight);
    setFixedSize(model_.clientArea + QSize(0, barHeight));
}

PanelBase::~PanelBase()
{
    port_->closeIfOpen();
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
        load();
        placeOnFirstShow();
        qCDebug(lcPanel, "%s panel open: address %d, %d baud, COM%d", qUtf8Printable(model_.code), selection_.address,
                selection_.baud, selection_.port);
    }
    QDialog::setVisible(visible);
}

void PanelBase::buildMenuBar()
{
    // What the background menu offers, the same actions with their keys: the panel's own
    // entries (on the panels that read), then the tool's.
    if (const QList<QAction *> own = WindowEntries::windowActions(*this); !own.isEmpty()) {
        auto *readings = new EntryMenu(tr("读数"), menuBar_);
        readings->setObjectName(QStringLiteral("menuReadings"));
        readings->addActions(own);
        menuBar_->addMenu(readings);
    }
    auto *tools = new EntryMenu(tr("工具"), menuBar_);
    tools->setObjectName(QStringLiteral("menuTools"));
    menuBar_->addMenu(tools);
    // Asked afresh: tool windows add their entries while the panel is open.
    connect(tools, &QMenu::aboutToShow, this, [tools] {
        tools->clear();
        tools->addActions(WindowEntries::toolActions());
    });
}

void PanelBase::wireFrameControls()
{
    connect(&control<QPushButton>(*this, QStringLiteral("Command_Exit")), &QPushButton::clicked, this,
            &PanelBase::exitPressed);
    if (model_.readingToggle.isEmpty())
        return;
    readingToggle_ = &control<QPushButton>(*this, model_.readingToggle);
    connect(readingToggle_, &QPushButton::clicked, this, &PanelBase::toggleReading);
}

quint8 PanelBase::slaveAddress() const
{
    return selection_.address;
}

bool PanelBase::readSettings(const EightByteRequest &request)
{
    return run_->send(PollRun::Purpose::SettingsRead, request, RtuExchange::OpenFirst::Yes);
}

void PanelBase::sendWrite(const EightByteRequest &request, WriteSubject subject, PortAfterWrite after, WriteDone done)
{
    run_->whenFree([this, request, subject, after, done = std::move(done)]() mutable {
        if (!run_->send(PollRun::Purpose::Write, request, RtuExchange::OpenFirst::Yes)) {
            if (done)
                done(false);
            return;
        }
        writeOnLine_ = WriteOnLine{subject, after, std::move(done)};
    });
}

void PanelBase::answered(const PollRun::Answer &answer)
{
    switch (answer.purpose) {
    case PollRun::Purpose::Poll:
        settlePoll(answer);
        return;
    case PollRun::Purpose::SettingsRead:
        if (answer.verdict.valid())
            showSettings(RegisterReply(answer.bytes));
        return;
    case PollRun::Purpose::Write:
        settleWrite(answer);
        return;
    case PollRun::Purpose::Any:
        return;
    }
}

void PanelBase::settleWrite(const PollRun::Answer &answer)
{
    std::optional<WriteOnLine> write = std::exchange(writeOnLine_, std::nullopt);
    if (!write)
        return;
    // A broadcast is done once it has left: no module answers it.
    const bool confirmed = answer.verdict.valid() || answer.request.broadcast();
    qCDebug(lcPanel, "%s panel, write to register %d: %s", qUtf8Printable(model_.code), answer.request.first(),
            confirmed ? "confirmed" : "not confirmed");
    if (!confirmed) {
        // Told from the event loop, once the line's bookkeeping is done.
        const QString message = WriteConfirmation::notConfirmed(write->subject, answer.request.address(), answer.verdict);
        QMetaObject::invokeMethod(this, [this, message] { prompt_.error(this, message); }, Qt::QueuedConnection);
    }
    if (write->after == PortAfterWrite::Close)
        (void)run_->closePort();
    if (write->done)
        write->done(confirmed);
}

void PanelBase::confirmRepower()
{
    // A question never runs inside the line's or the port's callbacks: it comes from the event
    // loop once the write's bookkeeping is done, and what waits for the line waits for it.
    run_->holdWaiting();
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
    run_->resumeWaiting();
    if (confirmed)
        closePanel();
}

void PanelBase::reject()
{
    exitPressed();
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
    if (lifecycle_ != Lifecycle::Closing && run_->writesPending()) {
        // A write still on its way is finished first.
        event->ignore();
        closePanel();
        return;
    }
    lifecycle_ = Lifecycle::Closed;
    timer_->stop();
    port_->closeIfOpen();
    qCDebug(lcPanel, "%s panel closed", qUtf8Printable(model_.code));
    event->accept();
    emit panelClosed();
}

void PanelBase::load()
{
    for (int i = 0; i < model_.valueBoxes; ++i)
        control<QWidget>(*this, QStringLiteral("Text_Ch%1").arg(i)).setEnabled(false);
    port_->closeIfOpen();
    port_->setCommPort(selection_.port);
    const QString rate = QString::number(selection_.baud);
    // A rate the model does not run at leaves the port's own.
    const ModelPace &pace = ModelPace::of(model_.code);
    const bool accepted = pace.acceptedRates().contains(rate);
    port_->setUpLine(accepted ? rate.toInt() : port_->baudRate());
    if (accepted) {
        timer_->stop();
        timer_->setInterval(pace.periodAt(rate.toInt()));
    }
    port_->setInBufferCount(0);
    if (model_.readsAtLoad)
        loadTimeRead();
}

void PanelBase::placeOnFirstShow()
{
    const bool onMainWindow = model_.firstShown == PanelModel::FirstShown::CentredOnMainWindow && mainWindow_;
    const QRect area = onMainWindow ? mainWindow_->frameGeometry() : screen()->availableGeometry();
    QRect placed({}, size());
    placed.moveCenter(area.center());
    move(placed.topLeft());
    // Whole on the screen, and off the rows of the demo's bus window where the screen has room.
    WindowPlacement::fitToScreen(*this);
    WindowPlacement::clearOfKept(*this);
}

void PanelBase::exitPressed()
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
    if (!port_->openIfClosed())
        return; // reported, and the toggle put back by the failure
    timer_->start();
    if (readings_)
        readings_->readingStarted(std::chrono::milliseconds(timer_->interval()));
    qCDebug(lcPanel, "%s panel reading, a poll every %d ms", qUtf8Printable(model_.code), timer_->interval());
    emit readingChanged(true);
}

void PanelBase::stopReading()
{
    reading_ = false;
    readingToggle_->setText(readCaption());
    timer_->stop();
    // The poll on the line belongs to the reading that stopped: its answer counts in none,
    // not in the next one's, and shows nowhere.
    pollAwaited_ = false;
    if (readings_)
        readings_->readingStopped();
    emit readingChanged(false);
    run_->afterWrites([this] {
        // A stop that waited for a write: reading may have been switched on again since.
        // The line stays the answer's for its time: closing the port does not stop a module
        // that has begun to answer.
        if (!reading())
            (void)run_->closePort();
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

void PanelBase::onTick()
{
    // The write-only panels never read, and a tick that outlives a stop must not poll.
    if (!reading())
        return;
    run_->takeWholeAnswer();
    // Half-duplex: not over a frame still in the port, an answer that can still be arriving,
    // the silence after it, or work waiting for the line.
    if (run_->occupied())
        return;
    // A configuration write may have closed the port under a running reading: the poll
    // takes the line back, so reading goes on after a cancelled re-power notice.
    if (port_->openIfClosed())
        poll();
}

void PanelBase::poll()
{
    if (!run_->send(PollRun::Purpose::Poll, readings_->model().poll(slaveAddress())))
        return;
    pollAwaited_ = true;
    readings_->polled();
}

void PanelBase::settlePoll(const PollRun::Answer &answer)
{
    if (!std::exchange(pollAwaited_, false) || !reading())
        return;
    // The boxes, the status, a recording and the trend take the same verdict and readings.
    if (answer.readings)
        showReadings(*answer.readings);
    readings_->settled(answer.verdict, answer.readings ? &*answer.readings : nullptr);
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
    pollAwaited_ = false;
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
    run_->afterWrites([this] {
        if (lifecycle_ == Lifecycle::Closing || lifecycle_ == Lifecycle::Closed)
            return;
        lifecycle_ = Lifecycle::Closing;
        close();
    });
}

