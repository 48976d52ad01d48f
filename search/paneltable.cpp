#include "search/paneltable.h"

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

struct Entry {
    const char16_t *modelText;
    Maker make; // nullptr: the model has no panel in this build
};

template <DigitalOutputPanel::Model M> PanelBase *outputPanel(const PanelContext &context)
{
    return new DigitalOutputPanel(context, M);
}

template <typename Panel> PanelBase *panel(const PanelContext &context)
{
    return new Panel(context);
}

const Entry entries[] = {
    {u"QLIX- 2 1 1 7R", &panel<DigitalInputPanel>},
    {u"QLIX- 2 2 3 8R", &outputPanel<DigitalOutputPanel::Model2238>},
    {u"QLIX- 2 2 3 9R", &outputPanel<DigitalOutputPanel::Model2239>},
    {u"QLIX- 2 2 4 6R", &outputPanel<DigitalOutputPanel::Model2246>},
    {u"QLIX- 2 3 7 1R", &panel<DigitalIoPanel>},
    {u"QLIX- 2 4 1 2R", &panel<VoltageInputPanel>},
    {u"QLIX- 2 4 1 8R", &panel<RangedVoltageInputPanel>},
    {u"QLIX- 2 4 2 4R", &panel<ThermocouplePanel>},
    {u"QLIX- 2 4 2 7R", &panel<RtdPanel>},
    {u"QLIX- 2 5 3 3R", &panel<AnalogOutputPanel>},
    {u"QLIX- 2 9 6 1R", &panel<FrequencyPanel>},
    {u"QLIX- 2 9 7 4R", &panel<CounterPanel>},
};

} // namespace

namespace PanelTable {

PanelBase *create(const QString &modelText, const PanelContext &context)
{
    for (const Entry &entry : entries) {
        if (modelText == QString::fromUtf16(entry.modelText))
            return entry.make ? entry.make(context) : nullptr;
    }
    return nullptr;
}

} // namespace PanelTable
