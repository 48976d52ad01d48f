// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controltable.h"
#include "panels/frame/panelmodel.h"
#include "panels/frame/portafterwrite.h"
#include "panels/frame/writesubject.h"

#include "link/link.h"
#include "readings/channelreading.h"

#include <QDialog>

#include <chrono>
#include <memory>
#include <optional>
#include <span>

class CommPort;
class LineSchedule;
class PanelReadings;
class Prompt;
class QPushButton;
class QTimer;
struct ModuleSelection;
struct PanelContext;

// What every model panel shares: the window frame of its model's row, the port set up
// from the module picked in the main window, the reading toggle and its timer, the
// receive step, the configuration frame, the exit and the report of a failing port.
// A panel adds its table of controls, its requests and its decoding.
//
// A panel opens modal to the main window without blocking (open()) and deletes itself
// when it closes; panelClosed() and QObject::destroyed tell the main window. The tool's own
// tool windows stay usable meanwhile.
//
// The line is half-duplex: a tick does not poll while the previous poll's reply can still
// be arriving, and a write pressed meanwhile goes out once that reply has come or its time
// has passed. A write is done only when the module's echo confirms it; what follows a write
// (the port's close, the re-power notice, a stop or an exit) waits for that echo.
class PanelBase : public QDialog
{
    Q_OBJECT

public:
    ~PanelBase() override;

    // Modal to the main window, shown at once; returns without waiting for the panel to close.
    void open() override;
    // The first show loads the panel (Form_Load) and places it as its row says.
    void setVisible(bool visible) override;

    [[nodiscard]] const PanelModel &model() const { return model_; }

    // The captions of the reading toggle while reading is off, and of Command_Exit, which
    // every panel's table gives them.
    [[nodiscard]] static QString readCaption();
    [[nodiscard]] static QString exitCaption();

signals:
    // The panel is closing; its port is closed and its timer off.
    void panelClosed();
    // Reading was switched on or off (by the toggle, or off by a failing port).
    void readingChanged(bool reading);

protected:
    // Creates the panel's controls from its table (which must hold Command_Exit and the
    // row's reading toggle) beside the configuration frame of the model's row.
    PanelBase(const PanelContext &context, const QString &modelCode, std::span<const ControlSpec> controls);

    // SelectAddr of the main window as one byte, read afresh for every request.
    [[nodiscard]] quint8 slaveAddress() const;
    // For the panel's own refusals of typed texts.
    [[nodiscard]] Prompt &prompt() const { return prompt_; }

    // A read whose reply the receive step hands to decodeReply(); the line is the reply's
    // until it comes or its time on the line has passed.
    // False when the port failed (reported).
    bool sendRead(const Request &request, Link::OpenFirst open = Link::OpenFirst::No);
    // A write, once the line is free: opens the port if closed, sends, and reads the module's
    // echo within its time, then closes the port where asked. done learns whether the echo
    // confirmed it; one that did not is reported by its subject, from the event loop.
    void sendWrite(const Request &request, WriteSubject subject, PortAfterWrite after, WriteDone done = {});

    // The re-power notice after a configuration write, shown from the event loop: OK closes
    // the panel and its port, Cancel leaves port and timer as they are.
    void confirmRepower();

    // A reply that passed CheckReply.
    virtual void decodeReply(const RegisterReply &reply) { Q_UNUSED(reply); }
    // A reply to the model's poll read channel by channel, under the panel's settings: what
    // the boxes show, and what the status, a recording and the trend keep of this reply.
    [[nodiscard]] ChannelReadings pollReadings(const RegisterReply &reply);
    // The settings a poll's reply is read under (the ranges shown); none for most models.
    [[nodiscard]] virtual QStringList readingSettings() const { return {}; }
    // Whether reading is on; a stop pressed is off at once, even while a write finishes.
    [[nodiscard]] bool reading() const;
    // The last step of loading, for the models whose row says so.
    virtual void loadTimeRead() {}

    // Escape asks as Command_Exit does.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void wireFrameControls();
    void Form_Load();
    void placeOnFirstShow();
    void Command_Exit_Click();
    void toggleReading();
    void startReading();
    void stopReading();
    void Timer_Timer();
    void poll();
    // What the poll on the line got back, judged once.
    void settlePoll(const QByteArray &answer);
    // What the write on the line got back: its echo, an exception, or nothing.
    void settleWrite(const QByteArray &answer);
    [[nodiscard]] std::chrono::microseconds answerTime(int answerBytes) const;
    // Closes the port if open; true when every queued byte left it.
    bool closePort();
    void MSComm_OnComm(int commEvent);
    void writeConfiguration(quint16 reg, quint16 value, WriteSubject subject, PortAfterWrite after);
    void askRepower();
    void reportPortFailure(const QString &message);
    [[nodiscard]] bool exitConfirmed();
    void closePanel();

    enum class Lifecycle { Created, Loaded, Closing, Closed };
    // What the request on the line asked for: a late poll reply is shown only while reading.
    enum class Awaited { Poll, LoadTimeRead, Echo };
    struct WriteOnLine {
        Request request;
        WriteSubject subject;
        PortAfterWrite after;
        WriteDone done;
    };

    const ModuleSelection &selection_;
    Prompt &prompt_;
    QWidget *mainWindow_;
    const PanelModel &model_;
    std::unique_ptr<CommPort> MSComm;
    Link link_;
    QTimer *Timer;
    LineSchedule *schedule_;
    PanelReadings *readings_ = nullptr; // on the panels that poll
    std::optional<Request> pollOnLine_;  // the poll whose verdict is still open
    std::optional<ChannelReadings> decoded_; // of the reply being taken
    std::optional<WriteOnLine> writeOnLine_; // whose echo is awaited
    QPushButton *readingToggle_ = nullptr; // none on the write-only panels
    bool reading_ = false;
    Lifecycle lifecycle_ = Lifecycle::Created;
    Awaited awaited_ = Awaited::Poll;
    bool failureReported_ = false; // a port failure of the current event was shown
    bool failureShown_ = false;    // its message is on the screen, inside the failure
    bool repowerAfterFailure_ = false;
};
