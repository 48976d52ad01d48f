// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitalinputpanel.h"

#include "panels/digital/digitalrows.h"

#include <vector>

namespace {

std::vector<ControlSpec> controlTable()
{
    const QString frame = QStringLiteral("Frame1");
    // Shared by both rows, so that their indicators line up in eight columns.
    constexpr std::array<int, 8> lefts{32, 96, 168, 240, 312, 384, 456, 528};
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, DigitalInputPanel::tr("  QLIX2117RM输入测试 "), {16, 8, 625, 177}},
        {ControlSpec::Button, QStringLiteral("Command_Data_Read"), PanelBase::readCaption(), {520, 136, 81, 25}, frame},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {536, 272, 81, 25}},
    };
    // Both rows go into the same frame; the second repeats the first 49 pixels lower, with 23 and
    // 51 becoming 72 and 100.
    DigitalRows::appendIndicators(controls, frame, {7, 23, 51, lefts});
    DigitalRows::appendIndicators(controls, frame, {15, 72, 100, lefts});
    return controls;
}

} // namespace

// Hands over the model code and the controls; the class adds no behaviour here to what
// InputIndicatorPanel does.
DigitalInputPanel::DigitalInputPanel(const PanelContext &context)
    : InputIndicatorPanel(context, QStringLiteral("2117"), controlTable())
{
}
