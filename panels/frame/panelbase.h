// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controltable.h"
#include "panels/frame/panelmodel.h"
#include "panels/frame/portafterwrite.h"
#include "panels/frame/writesubject.h"

#include "line/pollrun.h"
#include "readings/channelreading.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <span>

class CommPort;
class PanelReadings;
class Prompt;
class QMenuBar;
class QPushButton;
class QTimer;
struct ModuleSelection;
struct PanelContext;

// What every model panel shares: the window frame of its model's row, the port set up
// from the module picked in the main window, the reading toggle and its timer, the
// receive step, the configuration frame, the exit and the report of a failing port.
// A panel adds its table of controls, its requests and what it shows of their answers.
// Its controls stand on a form of the row's client size ("Form"), below a menu bar
// ("MenuBar") that holds the entries of its background menu.
//
// A panel opens modal to the main window without blocking (open()) and deletes itself
// when it closes; panelClosed() and QObject::destroyed tell the main window. The tool's own
// tool windows stay usable meanwhile.
//
// The line is half-duplex and the panel's PollRun keeps it: a tick does not poll while the
// previous poll's reply can still be arriving, and a write pressed meanwhile goes out once
// that reply has come or its time has passed. A write is done only when the module's echo
// confirms it; what follows a write (the port's close, the re-power notice, a stop or an
// exit) waits for that echo.
class PanelBase : public QDialog
{
    Q_OBJECT

public:
    ~PanelBase() override;

    // Modal to the main window, shown at once; returns without waiting for the panel to close.
    void open() override;
    // The first show loads the panel and places it as its row says.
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

    // The address of the module picked in the main window, read afresh for every request.
    [[nodiscard]] quint8 slaveAddress() const;
    // For the panel's own refusals of typed texts.
    [[nodiscard]] Prompt &prompt() const { return prompt_; }

    // What the panel reads as it opens (ranges, types), opening the port; a valid reply goes
    // to showSettings(). False when the port failed (reported).
    bool readSettings(const EightByteRequest &request);
    // A write, once the line is free: opens the port if closed, sends, and reads the module's
    // echo within its time, then closes the port where asked. done learns whether the echo
    // confirmed it; one that did not is reported by its subject, from the event loop.
    void sendWrite(const EightByteRequest &request, WriteSubject subject, PortAfterWrite after, WriteDone done = {});

    // The re-power notice after a configuration write, shown from the event loop: OK closes
    // the panel and its port, Cancel leaves port and timer as they are.
    void confirmRepower();

    // A valid reply to the model's poll, read channel by channel under the panel's settings:
    // what the boxes show, as the status, a recording and the trend keep it.
    virtual void showReadings(const ChannelReadings &readings) { Q_UNUSED(readings); }
    // A valid reply to the read of loadTimeRead().
    virtual void showSettings(const RegisterReply &reply) { Q_UNUSED(reply); }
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
    void buildMenuBar();
    void wireFrameControls();
    void load();
    void placeOnFirstShow();
    void exitPressed();
    void toggleReading();
    void startReading();
    void stopReading();
    void onTick();
    void poll();
    void answered(const PollRun::Answer &answer);
    // What the poll on the line got back, judged once.
    void settlePoll(const PollRun::Answer &answer);
    // What the write on the line got back: its echo, an exception, or nothing.
    void settleWrite(const PollRun::Answer &answer);
    void writeConfiguration(quint16 reg, quint16 value, WriteSubject subject, PortAfterWrite after);
    void askRepower();
    void reportPortFailure(const QString &message);
    [[nodiscard]] bool exitConfirmed();
    void closePanel();

    enum class Lifecycle { Created, Loaded, Closing, Closed };
    struct WriteOnLine {
        WriteSubject subject;
        PortAfterWrite after;
        WriteDone done;
    };

    const ModuleSelection &selection_;
    Prompt &prompt_;
    QWidget *mainWindow_;
    const PanelModel &model_;
    std::unique_ptr<CommPort> port_;
    QTimer *timer_;
    PollRun *run_;
    QMenuBar *menuBar_;
    QWidget *form_; // the controls' client area, below the menu bar
    PanelReadings *readings_ = nullptr; // on the panels that poll
    bool pollAwaited_ = false;           // the poll on the line counts in this reading
    std::optional<WriteOnLine> writeOnLine_; // whose echo is awaited
    QPushButton *readingToggle_ = nullptr; // none on the write-only panels
    bool reading_ = false;
    Lifecycle lifecycle_ = Lifecycle::Created;
    bool failureReported_ = false; // a port failure of the current event was shown
    bool failureShown_ = false;    // its message is on the screen, inside the failure
    bool repowerAfterFailure_ = false;
};
