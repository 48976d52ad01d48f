#include "panels/digital/digitaloutputs.h"

#include "panels/frame/controltable.h"

#include <QPushButton>

namespace {

const QString OnCaption = QStringLiteral("ON");
const QString OffCaption = QStringLiteral("OFF");

} // namespace

DigitalOutputs::DigitalOutputs(QWidget &panel, int count)
    : QObject(&panel)
{
    for (int n = 0; n < count; ++n) {
        auto &button = control<QPushButton>(panel, QStringLiteral("Command_DO%1").arg(n));
        buttons_ << &button;
        connect(&button, &QPushButton::clicked, this, [this, n] { press(n); });
    }
}

void DigitalOutputs::press(int output)
{
    // The caption turns over before anything is written and stays so if the write fails.
    QPushButton *button = buttons_.at(output);
    const bool switchOn = button->text() != OffCaption;
    button->setText(switchOn ? OffCaption : OnCaption);
    emit switchRequested(output, switchOn);
}
