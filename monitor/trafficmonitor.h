// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/titletext.h"

#include <QMetaObject>
#include <QWidget>

class Prompt;
class QLabel;
class QPushButton;
class QTableView;
class TrafficModel;

// "通讯监视": every frame the tool sends and receives, on whichever port a window holds,
// one row each. It listens from the moment it is shown until it is closed; pause, clear and
// save as text act on the rows.
//
// A top-level window of its own, with no parent: a panel is modal to the main window only,
// so the monitor stays usable beside it. It never keeps the program running by itself.
class TrafficMonitor : public QWidget
{
    Q_OBJECT

public:
    // Its title, and the text of the entry that opens it on every window.
    static constexpr TitleText Title{"TrafficMonitor", QT_TRANSLATE_NOOP("TrafficMonitor", "通讯监视")};

    explicit TrafficMonitor(Prompt &prompt);

    [[nodiscard]] TrafficModel &model() const { return *model_; }

    // Writes the rows as shown, UTF-8; a failure is reported through the prompt.
    bool saveTo(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void listen(bool on);
    void pauseOrResume();
    void clearFrames();
    void saveFrames();
    void showStatus();

    Prompt &prompt_;
    TrafficModel *model_;
    QMetaObject::Connection tap_;
    bool followTail_ = true; // the view was at its last row when rows came

    QPushButton *Command_Pause = nullptr;
    QPushButton *Command_Clear = nullptr;
    QPushButton *Command_Save = nullptr;
    QLabel *Label_State = nullptr;
    QTableView *List_Frames = nullptr;
};
