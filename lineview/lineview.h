// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "line/linerecorder.h"
#include "lineview/linetablemodel.h"

#include "kit/titletext.h"
#include "panels/frame/moduleselection.h"
#include "readings/readingclock.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class CommPort;
class LineCycle;
class PortReopener;
class PanelBase;
class PortFactory;
class Prompt;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class LineTable;
class QTimer;
class TrendWindow;
struct PanelContext;

// What the main window hands the line view: what it hands a panel, and how a panel of a
// model is made (the panel table).
struct LineViewContext {
    const PortFactory &ports;
    Prompt &prompt;
    int portNumber = 1;
    PanelBase *(*makePanel)(int model, const PanelContext &context) = nullptr;
    bool panelStatusShown = false;
    QDateTime (*clock)() = &ReadingClock::now;
    // The rate the server of a line behind Ethernet runs at, where it sets the rate.
    int lineBaud = 9600;
};

// "线路总览": every module of a line polled in turn (LineCycle), a row each, with its status
// and its channels as their panels show them. It holds the line while it is open, on a port
// of its own; a double click (or Enter) on a module pauses the cycle and opens that module's
// panel on the port, and the cycle goes on once the panel has closed. The pace is "尽快" (back
// to back) or a period typed in milliseconds, never shorter than the line allows.
//
// Its entries: "开始记录…" (Ctrl+R) records the whole line in one long CSV, "趋势" (F11) opens
// the trend of the channels ticked, "保存线路…" (Ctrl+S) keeps the line as a file with the
// names typed and the settings; "打开线路…" (Ctrl+O) is the main window's, which fills its
// grid from the file and opens a view over it.
class LineView : public QWidget
{
    Q_OBJECT

public:
    static constexpr TitleText Title{"LineView", QT_TRANSLATE_NOOP("LineView", "线路总览")};

    LineView(const LineViewContext &context, const LineDescription &line, QWidget *parent = nullptr);
    ~LineView() override;

    // The line as shown: its port, and its modules with the names typed and the settings
    // chosen or read.
    [[nodiscard]] LineDescription description() const;
    // The trend of the channels ticked, while it is open.
    [[nodiscard]] TrendWindow *trend() const;
    // The panel opened from the view, while it is open.
    [[nodiscard]] PanelBase *openPanel() const;
    [[nodiscard]] const LineCycle &cycle() const { return *cycle_; }

    // Handlers, public so that tests drive them as the controls and the timer do.
    void openPanelOf(int row);
    void takePace();
    void pauseOrContinue();
    void toggleRecording();
    void openTrend();
    void saveLine();
    void refresh();

signals:
    // "打开线路…" was asked for in the view.
    void lineOpenAsked();
    // The view is going and has closed its port: the line is free.
    void lineReleased();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow(const QList<LineModule> &modules);
    void buildMenus();
    void start();
    void showPaused();
    void openWaitingPanel();
    void panelClosed();
    void answered(int index, const PollRun::Answer &answer);
    void cycleDone();
    void portFailed();
    void portReopened();
    void portBack();
    void settingChosen(int row, const QStringList &settings);
    void tickChanged(const LineTableModel::Channel &channel, bool ticked);
    void addToTrend(const LineTableModel::Channel &channel);
    void feedTrend(int row, const PollRun::Answer &answer);
    void showLineStatus();
    void showPace();
    [[nodiscard]] std::chrono::milliseconds stalePeriod() const;
    [[nodiscard]] QString suggestedRecording() const;
    // Told from the event loop: the cycle's and the port's bookkeeping is done by then.
    void tellLater(const QString &message);

    const PortFactory &ports_;
    Prompt &prompt_;
    const int portNumber_;
    PanelBase *(*makePanel_)(int model, const PanelContext &context);
    const bool panelStatusShown_;
    QDateTime (*clock_)();
    QString port_; // as the line file keeps it
    std::unique_ptr<CommPort> linePort_;
    LineCycle *cycle_ = nullptr;
    PortReopener *reopener_ = nullptr;
    LineTableModel *table_ = nullptr;
    LineRecorder recorder_;
    ModuleSelection selection_; // the module of the panel opened
    QPointer<PanelBase> panel_;
    std::optional<int> panelWaiting_; // its row, until the cycle has paused
    bool awaitingPause_ = false; // asked the cycle to pause, not yet paused
    bool pausedByUser_ = false;
    bool failed_ = false; // the port failed: opened again every few seconds until it is back

    QMenuBar *menuBar_ = nullptr;
    QComboBox *Combo_Pace = nullptr;
    QPushButton *Command_Pause = nullptr;
    LineTable *Table_Line = nullptr;
    QLabel *Label_Line = nullptr;
    QTimer *timer_ = nullptr;
    QAction *recordEntry_ = nullptr;
    QPointer<TrendWindow> trend_;
    QHash<int, QHash<int, qsizetype>> trendIndexes_; // by row and channel: the trend's channel
};
