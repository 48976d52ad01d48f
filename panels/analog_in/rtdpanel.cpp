// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/rtdpanel.h"

#include "panels/analog_in/readinggrid.h"
#include "panels/frame/typedchoice.h"

#include "facts/modulefacts.h"
#include "kit/showtext.h"
#include "link/frames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

using ModuleFacts::Model2427::Inputs;
using ModuleFacts::Model2427::SensorType;

// Columns stand 120 pixels apart and rows 72, measured inside Frame1. Channel 5 falls in the
// second column of the lower row, so its box starts at (152, 108) and, with its name beneath, ends
// at 149, inside the frame's height of 177.
constexpr ReadingGrid Readings{{32, 152, 272, 392}, {36, 108}, {89, 21}};

std::vector<ControlSpec> controlTable()
{
    const QString test = QStringLiteral("Frame1");
    const QString toggle = QStringLiteral("Frame3");
    const QString sensor = QStringLiteral("Frame4");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, test, RtdPanel::tr(" QLIX2427RM测试 "), {8, 8, 513, 177}},
        {ControlSpec::Frame, toggle, QString(), {529, 8, 124, 177}},
        {ControlSpec::Button, QStringLiteral("Command_Get_Data"), PanelBase::readCaption(), {22, 80, 81, 25}, toggle},
        {ControlSpec::Frame, sensor, RtdPanel::tr(" 量    程 "), {377, 192, 276, 65}},
        {ControlSpec::Label, QStringLiteral("Label10"), RtdPanel::tr("量    程"), {16, 27, 49, 17}, sensor},
        {ControlSpec::ComboBox, QStringLiteral("Combo_Rang_Config"), QStringLiteral("Pt100"), {72, 24, 97, 21}, sensor,
         ModuleFacts::rtdSensors().texts()},
        {ControlSpec::Button, QStringLiteral("Command_Ran_Config"), RtdPanel::tr("配    置"), {185, 24, 73, 25}, sensor},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {572, 272, 81, 25}},
    };
    // This adds the boxes Text_Ch0 and on, which the constructor looks up by name; the count comes
    // from the module's facts.
    Readings.append(controls, test, Inputs.count);
    return controls;
}

} // namespace

RtdPanel::RtdPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2427"), controlTable())
{
    // The base constructor has been given the control table before this loop runs, so the boxes
    // can be found by name. The array asks for eight whatever Inputs.count says, so the two must
    // agree.
    for (int i = 0; i < int(Text_Ch.size()); ++i)
        Text_Ch.at(i) = &control<QLineEdit>(*this, QStringLiteral("Text_Ch%1").arg(i));
    connect(&control<QPushButton>(*this, QStringLiteral("Command_Ran_Config")), &QPushButton::clicked, this,
            &RtdPanel::writeSensorType);
}

void RtdPanel::showReadings(const ChannelReadings &readings)
{
    // Needs an entry for each of the eight channels. No text is skipped here: an empty one would
    // go to showText like any other.
    for (int i = 0; i < int(Text_Ch.size()); ++i)
        showText(*Text_Ch.at(i), readings.at(i).shown);
}

void RtdPanel::writeSensorType()
{
    const auto value = typedChoice(control<QComboBox>(*this, QStringLiteral("Combo_Rang_Config")),
                                   ModuleFacts::rtdSensors(), tr("传感器类型"), prompt());
    // Without a valid choice the method ends before a frame is built, so the module keeps its
    // type.
    if (!value)
        return;
    // The module takes the type at its next power-up; the port is given back meanwhile.
    sendWrite(Frames::writeSingleRegister(slaveAddress(), SensorType.first, *value), WriteSubject::SensorType,
              PortAfterWrite::Close, [this](bool confirmed) {
                  // Only a confirmed write leads on to the power-up step; after a failed one there
                  // is no new type to take over.
                  if (confirmed)
                      confirmRepower();
              });
}
