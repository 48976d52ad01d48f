// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/panels/panelfixture.h"
#include "tests/panels/probepanel.h"

#include "panels/analog_in/counterpanel.h"
#include "panels/analog_in/frequencypanel.h"
#include "panels/analog_in/rangedvoltageinputpanel.h"
#include "panels/analog_in/rtdpanel.h"
#include "panels/analog_in/thermocouplepanel.h"
#include "panels/analog_in/voltageinputpanel.h"
#include "panels/analog_out/analogoutputpanel.h"
#include "panels/digital/digitalinputpanel.h"
#include "panels/digital/digitaliopanel.h"
#include "panels/digital/digitaloutputpanel.h"

// The panel of a model code as the main window opens it; models without a panel class
// here get the probe, which has what the frame handles.
inline PanelBase *openModel(PanelFixture &f, const QString &code)
{
    // Codes are matched as exact text, so any other spelling of one falls through to the probe.
    // Each branch returns from f.open(), which has already called the panel's own open(): a read
    // that the panel sends at load time is in port().writes before the caller gets the pointer.
    if (code == QLatin1String("2117"))
        return f.open<DigitalInputPanel>();
    // Three models share this class; the enum value after the context tells them apart.
    if (code == QLatin1String("2238"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2238);
    if (code == QLatin1String("2239"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2239);
    if (code == QLatin1String("2246"))
        return f.open<DigitalOutputPanel>(DigitalOutputPanel::Model2246);
    if (code == QLatin1String("2371"))
        return f.open<DigitalIoPanel>();
    if (code == QLatin1String("2412"))
        return f.open<VoltageInputPanel>();
    if (code == QLatin1String("2418"))
        return f.open<RangedVoltageInputPanel>();
    if (code == QLatin1String("2424"))
        return f.open<ThermocouplePanel>();
    if (code == QLatin1String("2427"))
        return f.open<RtdPanel>();
    if (code == QLatin1String("2533"))
        return f.open<AnalogOutputPanel>();
    if (code == QLatin1String("2961"))
        return f.open<FrequencyPanel>();
    if (code == QLatin1String("2974"))
        return f.open<CounterPanel>();
    // The probe takes the code as an argument because it can stand for any row: the code selects
    // its reading toggle, and a model without one gets no such button.
    return f.open<ProbePanel>(code);
}
