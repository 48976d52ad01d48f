// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/digital/inputindicatorpanel.h"

// The panel of the 8-in/8-out module 2371: the eight-input display of the input panel
// above the eight output buttons of the output panel.
class DigitalIoPanel : public InputIndicatorPanel
{
    Q_OBJECT

public:
    explicit DigitalIoPanel(const PanelContext &context);
};
