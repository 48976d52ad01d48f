#pragma once

#include "panels/digital/digitalinputs.h"
#include "panels/frame/panelbase.h"

// The panel of the sixteen-input module 2117: while reading is on, every tick reads the
// inputs and each valid reply repaints the sixteen circles.
class DigitalInputPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit DigitalInputPanel(const PanelContext &context);

protected:
    void PollInputs() override;
    void decodeReply() override;

private:
    const DigitalInputs inputs_;
};
