// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/voltageinputpanel.h"

#include "panels/analog_in/readinggrid.h"

#include "facts/modulefacts.h"
#include "kit/showtext.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <vector>

namespace {

using ModuleFacts::Model2412::Inputs;

// Columns are 104 pixels apart and rows 64, measured inside Frame1. Channel 6 is the third box of
// the lower row, at (236, 104).
constexpr ReadingGrid readingGrid{{28, 132, 236, 340}, {40, 104}, {81, 21}};

std::vector<ControlSpec> controlTable()
{
    const QString readings = QStringLiteral("Frame1");
    const QString range = QStringLiteral("Frame3");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, readings, VoltageInputPanel::tr(" QLIX2412RM测试 "), {8, 8, 449, 177}},
        {ControlSpec::Frame, range, VoltageInputPanel::tr(" 量程选择 "), {464, 8, 185, 177}},
        {ControlSpec::Label, QStringLiteral("Label9"), VoltageInputPanel::tr("量程"), {16, 43, 33, ReadingGrid::LabelHeight}, range},
        {ControlSpec::ComboBox, QStringLiteral("Combo_Rang_Select"), ModuleFacts::rangeList2412().first(),
         {56, 40, 105, 21}, range, ModuleFacts::rangeList2412()},
        {ControlSpec::Button, QStringLiteral("Command_Get_Data"), PanelBase::readCaption(), {56, 102, 81, 25}, range},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {568, 272, 73, 25}},
    };
    // The grid gets the same Inputs.count that the constructor loops over, so each Text_Ch box
    // looked up there has been laid out here.
    readingGrid.append(controls, readings, Inputs.count);
    return controls;
}

} // namespace

// The base class is initialised first and receives the control table, which is why the range box
// can already be looked up in the initialiser list.
VoltageInputPanel::VoltageInputPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2412"), controlTable())
    , Combo_Rang_Select(&control<QComboBox>(*this, QStringLiteral("Combo_Rang_Select")))
{
    // Appended in channel order, since showReadings uses the position in the list as the channel
    // number.
    for (int i = 0; i < Inputs.count; ++i)
        readingBoxes_ << &control<QLineEdit>(*this, QStringLiteral("Text_Ch%1").arg(i));
}

// Returns a single entry that serves all eight channels. It is the box's text at the time of the
// call, so a newly picked range counts without any write to the module.
QStringList VoltageInputPanel::readingSettings() const
{
    // The range is read once for the whole reply.
    return {Combo_Rang_Select->currentText()};
}

void VoltageInputPanel::showReadings(const ChannelReadings &readings)
{
    // A text that names no range leaves every box as it was.
    for (int i = 0; i < readingBoxes_.size(); ++i) {
        // An empty text means that no value could be formed; skipping it keeps the last reading on
        // show instead of blanking the box.
        if (!readings.at(i).shown.isEmpty())
            showText(*readingBoxes_.at(i), readings.at(i).shown);
    }
}
