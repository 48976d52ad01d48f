// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <array>

class QLineEdit;

// The panel of the eight-channel RTD module 2427: while reading is on, every tick reads
// the eight temperatures; the sensor type is written to the module, which takes it over
// at its next power-up.
class RtdPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit RtdPanel(const PanelContext &context);

protected:
    void showReadings(const ChannelReadings &readings) override;

private:
    void writeSensorType();

    std::array<QLineEdit *, 8> Text_Ch{};
};
