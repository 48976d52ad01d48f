// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class QLineEdit;

// The panel of the nine-channel counter module 2974: while reading is on, every tick
// reads the nine counts and each valid reply shows them as five digits. The clear button
// under a count writes 0 to that channel's clear register at once, reading or not, and
// leaves the port open.
class CounterPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit CounterPanel(const PanelContext &context);

protected:
    void showReadings(const ChannelReadings &readings) override;

private:
    void clear(int channel);

    QList<QLineEdit *> boxes_; // by channel
};
