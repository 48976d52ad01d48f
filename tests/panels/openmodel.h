#pragma once

#include "tests/panels/panelfixture.h"
#include "tests/panels/probepanel.h"

#include "panels/analog_in/rtdpanel.h"
#include "panels/analog_in/thermocouplepanel.h"
#include "panels/digital/digitalinputpanel.h"
#include "panels/digital/digitaliopanel.h"
#include "panels/digital/digitaloutputpanel.h"

// The panel of a model code as the main window opens it; models without a panel class
// here get the probe, which has what the frame handles.
inline PanelBase *openModel(PanelFixture &f, const QString &code)
{
    if (code == QLatin1String("2117"))
        return f.open<DigitalInputPanel>();
    if (code == QLatin1String("2238"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    if (code == QLatin1String("2239"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2239);
    if (code == QLatin1String("2246"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2246);
    if (code == QLatin1String("2371"))
        return f.open<DigitalIoPanel>();
    if (code == QLatin1String("2424"))
        return f.open<ThermocouplePanel>();
    if (code == QLatin1String("2427"))
        return f.open<RtdPanel>();
    return f.open<ProbePanel>(code);
}
