// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class QComboBox;
class QLineEdit;

// The panel of the eight-channel voltage and current input module 2412. While reading is
// on, every tick reads the eight inputs; a valid reply shows them all scaled by the one
// range in the range box. The range lives in the panel only and is never written.
class VoltageInputPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit VoltageInputPanel(const PanelContext &context);

protected:
    void showReadings(const ChannelReadings &readings) override;
    [[nodiscard]] QStringList readingSettings() const override;

private:
    QComboBox *Combo_Rang_Select;
    QList<QLineEdit *> readingBoxes_; // by channel
};
