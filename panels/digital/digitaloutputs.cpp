// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitaloutputs.h"

#include "kit/controltable.h"

#include <QPushButton>

namespace {

const QString OnCaption = QStringLiteral("ON");
const QString OffCaption = QStringLiteral("OFF");

} // namespace

DigitalOutputs::DigitalOutputs(QWidget &panel, int count, Switch send)
    : QObject(&panel)
    , send_(std::move(send))
{
    for (int n = 0; n < count; ++n) {
        auto &button = control<QPushButton>(panel, QStringLiteral("Command_DO%1").arg(n));
        outputs_.append({&button});
        connect(&button, &QPushButton::clicked, this, [this, n] { press(n); });
    }
}

void DigitalOutputs::press(int output)
{
    const bool switchOn = !outputs_.at(output).confirmedOn;
    send_(output, switchOn, [this, output, switchOn](bool confirmed) { settled(output, switchOn, confirmed); });
}

void DigitalOutputs::settled(int output, bool on, bool confirmed)
{
    // A write the module did not confirm (reported already) changes nothing shown.
    if (!confirmed)
        return;
    Output &o = outputs_[output];
    o.confirmedOn = on;
    showCaption(o);
}

void DigitalOutputs::showCaption(const Output &o)
{
    // The caption names the next action: an output confirmed on offers "OFF".
    o.button->setText(o.confirmedOn ? OffCaption : OnCaption);
}
