// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/configplacement.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>

// What the panels of the twelve models differ in, as data: one row per model. A panel
// class names its model code and the frame takes everything else from the row, and its
// periods and rates from the model's pace (ModelPace).
struct PanelModel {
    enum class FirstShown { CentredOnScreen, CentredOnMainWindow };

    QString code; // "2117"
    QSize clientArea;
    bool closeBox;          // title-bar close box, which closes without asking
    FirstShown firstShown;
    QString readingToggle;  // control name of the reading toggle; empty: the panel never polls
    bool exitAsks;          // Command_Exit asks before it closes
    int valueBoxes;         // Text_Ch0 … Text_Ch(n-1) disabled at load (display only)
    bool readsAtLoad;       // the load ends with the panel's load-time read
    ConfigPlacement config;

    // "QLIX2117RM(Modbus协议)"
    [[nodiscard]] QString caption() const;

    // The row of a model code; every panel class names one of the twelve.
    [[nodiscard]] static const PanelModel &of(const QString &code);
    [[nodiscard]] static const QList<PanelModel> &all();

    Q_DECLARE_TR_FUNCTIONS(PanelModel)
};
