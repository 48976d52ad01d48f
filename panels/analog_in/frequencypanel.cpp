// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/frequencypanel.h"

#include "panels/analog_in/readinggrid.h"

#include "facts/modulefacts.h"
#include "kit/showtext.h"

#include <QLineEdit>

#include <array>
#include <vector>

namespace {

using ModuleFacts::Model2961::Inputs;

// Four boxes above, three below in the columns of the first three.
constexpr ReadingGrid readingGrid{{24, 144, 264, 384}, {36, 108}, {97, 21}};

// The button's place counts from its frame's corner: in Frame3, 129 wide, 28 + 73 + 28 centres it.
std::vector<ControlSpec> controlTable()
{
    const QString frame = QStringLiteral("Frame1");
    const QString toggleFrame = QStringLiteral("Frame3");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, FrequencyPanel::tr("QLIX2961RM测试 "), {8, 8, 505, 177}},
        {ControlSpec::Frame, toggleFrame, QString(), {520, 8, 129, 177}},
        {ControlSpec::Button, QStringLiteral("Command_Data_Read"), PanelBase::readCaption(), {28, 80, 73, 25},
         toggleFrame},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {568, 272, 73, 25}},
    };
    // The constructor looks for Text_Ch0 up to Inputs.count - 1, so the grid has to supply boxes
    // under exactly these names.
    readingGrid.append(controls, frame, Inputs.count);
    return controls;
}

} // namespace

FrequencyPanel::FrequencyPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2961"), controlTable())
{
    // Filled in channel order: showReadings() relies on a box's index being its channel.
    for (int n = 0; n < Inputs.count; ++n)
        boxes_ << &control<QLineEdit>(*this, QStringLiteral("Text_Ch%1").arg(n));
}

void FrequencyPanel::showReadings(const ChannelReadings &readings)
{
    // The boxes set the bound, so readings must hold at least one entry for each of them.
    for (int n = 0; n < boxes_.size(); ++n)
        showText(*boxes_.at(n), readings.at(n).shown);
}
