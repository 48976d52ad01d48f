#include "panels/digital/digitaloutputs.h"

#include "panels/frame/controltable.h"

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
        buttons_ << &button;
        connect(&button, &QPushButton::clicked, this, [this, n] { press(n); });
    }
}

void DigitalOutputs::press(int output)
{
    // The caption turns over before anything is written; a module that ignores the write
    // leaves no trace. A write that did not leave the port (reported already) puts it
    // back, so that the caption never claims a write that did not go out.
    QPushButton *button = buttons_.at(output);
    const QString before = button->text();
    const bool switchOn = before != OffCaption;
    button->setText(switchOn ? OffCaption : OnCaption);
    send_(output, switchOn, [button, before](bool sent) {
        if (!sent)
            button->setText(before);
    });
}
