// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class QComboBox;
class QLineEdit;

// The panel of the four-channel analog output module 2533. Each channel sends the value
// typed in hexadecimal and the range picked; the ranges are read back once, as the panel
// opens. It never reads periodically.
class AnalogOutputPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit AnalogOutputPanel(const PanelContext &context);

protected:
    // ReadRanges
    void loadTimeRead() override;
    void showSettings(const RegisterReply &reply) override;

private:
    void sendValue(int channel);
    void sendRange(int channel);

    QList<QLineEdit *> valueBoxes_; // by channel
    QList<QComboBox *> rangeBoxes_;
};
