// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class QComboBox;
class QLineEdit;

// The panel of the eight-channel voltage input module 2418, which stores a range per
// channel. Loading ends with a read of the eight ranges into the range boxes; while
// reading is on, every tick reads the inputs and each channel is shown by its own box's
// range; a channel's "设置" button writes its box's range to the module.
class RangedVoltageInputPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit RangedVoltageInputPanel(const PanelContext &context);

protected:
    void showReadings(const ChannelReadings &readings) override;
    void showSettings(const RegisterReply &reply) override;
    [[nodiscard]] QStringList readingSettings() const override;
    void loadTimeRead() override;

private:
    void writeRange(int channel);

    QList<QComboBox *> rangeBoxes_;   // by channel
    QList<QLineEdit *> readingBoxes_; // by channel
};
