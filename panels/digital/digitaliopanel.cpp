// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitaliopanel.h"

#include "panels/digital/digitaloutputs.h"
#include "panels/digital/digitalrows.h"

#include "facts/modulefacts.h"

#include <vector>

namespace {

std::vector<ControlSpec> controlTable()
{
    const QString inputFrame = QStringLiteral("Frame1");
    const QString outputFrame = QStringLiteral("Frame3");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, inputFrame, DigitalIoPanel::tr(" QLIX2371RM输入测试 "), {8, 8, 641, 81}},
        {ControlSpec::Button, QStringLiteral("Command_Data_Read"), PanelBase::readCaption(), {560, 32, 73, 25},
         inputFrame},
        {ControlSpec::Frame, outputFrame, DigitalIoPanel::tr(" QLIX2371RM输出测试 "), {8, 96, 641, 89}},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {568, 272, 73, 25}},
    };
    // Input 7 stands at x 32 and the numbers fall by one every 64 pixels, down to input 0 at x
    // 480.
    DigitalRows::appendIndicators(controls, inputFrame, {7, 24, 51, {32, 96, 160, 224, 288, 352, 416, 480}});
    DigitalRows::appendOutputs(controls, outputFrame, DigitalRows::EightOutputs);
    return controls;
}

} // namespace

// The table is a temporary that lives until the base constructor returns, which is long enough for
// the base to build the controls from its span.
DigitalIoPanel::DigitalIoPanel(const PanelContext &context)
    : InputIndicatorPanel(context, QStringLiteral("2371"), controlTable())
{
    // Looks up the Command_DO buttons by name, so the base must have built them first; the panel
    // is its parent and deletes it.
    new DigitalOutputs(*this, ModuleFacts::Model2371::Coils, [this](int output, bool on, WriteDone done) {
        // A running reading opens the closed port again at its next tick.
        sendWrite(Frames::writeSingleCoil(slaveAddress(), quint16(output), on), WriteSubject::Output,
                  PortAfterWrite::Close, std::move(done));
    });
}
