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
    // The caption turns over before anything is written; a module that ignores the write
    // leaves no trace.
    Output &o = outputs_[output];
    const bool switchOn = !o.shownOn;
    o.shownOn = switchOn;
    showCaption(o);
    ++o.pending;
    send_(output, switchOn, [this, output, switchOn](bool sent) { settled(output, switchOn, sent); });
}

void DigitalOutputs::settled(int output, bool on, bool sent)
{
    // A write that did not leave the port (reported already) takes back only its own claim:
    // once no press is waiting any more, the caption names what the last write that went out
    // did, so that it never claims a write that did not go out. Presses waiting behind it
    // keep the caption of the last of them.
    Output &o = outputs_[output];
    if (sent)
        o.sentOn = on;
    if (--o.pending == 0) {
        o.shownOn = o.sentOn;
        showCaption(o);
    }
}

void DigitalOutputs::showCaption(const Output &o)
{
    // The caption names the next action: an output shown on offers "OFF".
    o.button->setText(o.shownOn ? OffCaption : OnCaption);
}
