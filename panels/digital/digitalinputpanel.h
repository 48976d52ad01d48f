// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/digital/inputindicatorpanel.h"

// The panel of the sixteen-input module 2117: while reading is on, every tick reads the
// inputs and each valid reply repaints the sixteen circles.
class DigitalInputPanel : public InputIndicatorPanel
{
    Q_OBJECT

public:
    explicit DigitalInputPanel(const PanelContext &context);
};
