// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/modelreadings.h"
#include "readings/pollbook.h"
#include "readings/readingrecorder.h"

#include "link/replyverdict.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class Prompt;
class QAction;
class QLabel;
class QWidget;
class TrendWindow;
struct ModuleSelection;

// What a polling panel keeps of its readings beside its own boxes, each switched on from
// the panel's background menu: the line status of every poll ("显示通讯状态"), a recording
// of every valid reply to a file ("开始记录…", Ctrl+R), and the trend of its channels ("趋势",
// F11), a window of its own that keeps what came since it opened and closes with the panel.
// Nothing of it shows or writes until asked for, so that the panel is as it always was.
class PanelReadings : public QObject
{
    Q_OBJECT

public:
    using Clock = QDateTime (*)();

    // The entries' texts as written, shown through tr().
    static constexpr char StatusEntry[] = QT_TR_NOOP("显示通讯状态");
    static constexpr char RecordEntry[] = QT_TR_NOOP("开始记录…");
    static constexpr char StopRecordEntry[] = QT_TR_NOOP("停止记录");

    // The entries go on the panel, the status line on its form, clear of the form's controls.
    PanelReadings(QWidget &panel, QWidget &form, const ModelReadings &model, const ModuleSelection &selection,
                  Prompt &prompt, bool statusShown, Clock clock);
    ~PanelReadings() override;

    [[nodiscard]] const ModelReadings &model() const { return model_; }

    void readingStarted(std::chrono::milliseconds period);
    void readingStopped();
    void polled();
    // What became of the last poll; readings for a valid reply.
    void settled(const ReplyVerdict &verdict, const ChannelReadings *readings);

private:
    void placeStatusLine();
    void showStatus(bool shown);
    // Reads the clock once, or takes the time the caller read.
    void refresh();
    void refresh(const QDateTime &now);
    void toggleRecording();
    void startRecording();
    void stopRecording();
    void openTrend();
    [[nodiscard]] QString suggestedPath() const;
    [[nodiscard]] QString recordingText(const QString &status) const;

    QWidget &panel_;
    QWidget &form_;
    const ModelReadings &model_;
    const ModuleSelection &selection_;
    Prompt &prompt_;
    Clock clock_;
    PollBook book_;
    QLabel *statusLine_;
    QAction *statusEntry_;
    QAction *recordEntry_;
    ReadingRecorder recorder_;
    QPointer<TrendWindow> trend_;
    bool settingUnknown_ = false; // the last valid reply was read under a range not known
};
