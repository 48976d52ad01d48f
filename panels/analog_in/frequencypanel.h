// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class QLineEdit;

// The panel of the seven-channel frequency module 2961: while reading is on, every tick
// reads the seven frequencies and each valid reply shows them in kilohertz. The boxes
// are display only for the panel's whole life.
class FrequencyPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit FrequencyPanel(const PanelContext &context);

protected:
    void showReadings(const ChannelReadings &readings) override;

private:
    QList<QLineEdit *> boxes_; // by channel
};
