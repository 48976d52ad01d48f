// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"

// The panel of the digital output modules: one button per output, writing its coil. It
// never reads: what a button shows is the panel's own record of what it last sent.
class DigitalOutputPanel : public PanelBase
{
    Q_OBJECT

public:
    enum Model { Model2238, Model2239, Model2246 }; // 8, 8 and 16 outputs

    DigitalOutputPanel(const PanelContext &context, Model model);
};
