// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

#include <QList>

class CircleIndicator;

// A panel whose reading shows the module's discrete inputs in its Shape_DI circles: each
// tick reads inputs 0 … n-1 (FC 2), and each valid reply repaints every circle, input k
// from bit k % 8 of byte 3 + k / 8: red for 1, green for 0.
class InputIndicatorPanel : public PanelBase
{
    Q_OBJECT

protected:
    // One circle Shape_DI<n> for each input the model's poll reads.
    InputIndicatorPanel(const PanelContext &context, const QString &modelCode, std::span<const ControlSpec> controls);

    void showReadings(const ChannelReadings &readings) override;

private:
    QList<CircleIndicator *> shapes_; // by input number
};
