#pragma once

#include "panels/digital/digitalinputs.h"
#include "panels/frame/panelbase.h"

// The panel of the 8-in/8-out module 2371: the eight-input display of the input panel
// above the eight output buttons of the output panel.
class DigitalIoPanel : public PanelBase
{
    Q_OBJECT

public:
    explicit DigitalIoPanel(const PanelContext &context);

protected:
    void PollInputs() override;
    void decodeReply() override;

private:
    const DigitalInputs inputs_;
};
