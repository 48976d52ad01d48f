// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/paneltable.h"

#include "facts/modulefacts.h"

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

namespace {

using Maker = PanelBase *(*)(const PanelContext &);

// Maps a model number to a function that builds its panel. The two templates below turn panel
// constructors into plain functions of one signature, whose addresses fill the table that create()
// searches.
struct Entry {
    int model;
    Maker make;
};

// The model is a template argument because Maker is a bare function pointer and can carry no value
// of its own; each instance has its model built in.
template <DigitalOutputPanel::Model M> PanelBase *outputPanel(const PanelContext &context)
{
    return new DigitalOutputPanel(context, M);
}

template <typename Panel> PanelBase *panel(const PanelContext &context)
{
    return new Panel(context);
}

// One line per model number: the search stops at the first match, so a second line for the same
// number would never be reached.
const Entry entries[] = {
    {2117, &panel<DigitalInputPanel>},
    {2238, &outputPanel<DigitalOutputPanel::Model2238>},
    {2239, &outputPanel<DigitalOutputPanel::Model2239>},
    {2246, &outputPanel<DigitalOutputPanel::Model2246>},
    {2371, &panel<DigitalIoPanel>},
    {2412, &panel<VoltageInputPanel>},
    {2418, &panel<RangedVoltageInputPanel>},
    {2424, &panel<ThermocouplePanel>},
    {2427, &panel<RtdPanel>},
    {2533, &panel<AnalogOutputPanel>},
    {2961, &panel<FrequencyPanel>},
    {2974, &panel<CounterPanel>},
};

} // namespace

namespace PanelTable {

// Every call builds a new panel; a number not in the table, such as 0, falls through to nullptr,
// which the caller has to check.
PanelBase *create(int model, const PanelContext &context)
{
    for (const Entry &entry : entries) {
        if (entry.model == model)
            return entry.make(context);
    }
    return nullptr;
}

} // namespace PanelTable
