#include "panels/analog_in/rtdpanel.h"

#include "panels/analog_in/temperaturescale.h"
#include "panels/analog_in/typedchoice.h"

#include "facts/modulefacts.h"
#include "link/frames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

using ModuleFacts::Model2427::Inputs;
using ModuleFacts::Model2427::SensorType;

// Two rows of four reading boxes, channels 0 to 3 above 4 to 7, each name centred below.
constexpr std::array<int, 4> BoxLefts{32, 152, 272, 392};
constexpr std::array<int, 2> BoxTops{36, 108};
constexpr QSize BoxSize{89, 21};
constexpr int LabelGap = 3;
constexpr int LabelHeight = 17;

std::vector<ControlSpec> controlTable()
{
    const QString test = QStringLiteral("Frame1");
    const QString toggle = QStringLiteral("Frame3");
    const QString sensor = QStringLiteral("Frame4");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, test, QStringLiteral(" QLIX2427RM测试 "), {8, 8, 513, 177}},
        {ControlSpec::Frame, toggle, QString(), {529, 8, 124, 177}},
        {ControlSpec::Button, QStringLiteral("Command_Get_Data"), QStringLiteral("读    取"), {22, 80, 81, 25}, toggle},
        {ControlSpec::Frame, sensor, QStringLiteral(" 量    程 "), {377, 192, 276, 65}},
        {ControlSpec::Label, QStringLiteral("Label10"), QStringLiteral("量    程"), {16, 27, 49, 17}, sensor},
        {ControlSpec::ComboBox, QStringLiteral("Combo_Rang_Config"), QStringLiteral("Pt100"), {72, 24, 97, 21}, sensor,
         ModuleFacts::rtdSensors().texts()},
        {ControlSpec::Button, QStringLiteral("Command_Ran_Config"), QStringLiteral("配    置"), {185, 24, 73, 25}, sensor},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), QStringLiteral("退    出"), {572, 272, 81, 25}},
    };
    for (int i = 0; i < Inputs.count; ++i) {
        const QPoint box(BoxLefts.at(i % 4), BoxTops.at(i / 4));
        controls.push_back({ControlSpec::TextBox, QStringLiteral("Text_Ch%1").arg(i), QString(), {box, BoxSize}, test});
        controls.push_back({ControlSpec::Label, QStringLiteral("Label%1").arg(i + 1), QStringLiteral("Ch%1").arg(i),
                            {box.x(), box.y() + BoxSize.height() + LabelGap, BoxSize.width(), LabelHeight}, test, {},
                            Qt::AlignHCenter | Qt::AlignVCenter});
    }
    return controls;
}

} // namespace

RtdPanel::RtdPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2427"), controlTable())
{
    for (int i = 0; i < int(Text_Ch.size()); ++i)
        Text_Ch.at(i) = &control<QLineEdit>(*this, QStringLiteral("Text_Ch%1").arg(i));
    connect(&control<QPushButton>(*this, QStringLiteral("Command_Ran_Config")), &QPushButton::clicked, this,
            &RtdPanel::Command_Ran_Config_Click);
}

void RtdPanel::PollInputs()
{
    sendRead(Frames::readInputRegisters(slaveAddress(), Inputs.first, Inputs.count));
}

void RtdPanel::decodeReply(const RegisterReply &reply)
{
    // Address, function code and byte count are not looked at.
    for (int i = 0; i < int(Text_Ch.size()); ++i)
        Text_Ch.at(i)->setText(TemperatureScale::rtd(reply.reg(i)));
}

void RtdPanel::Command_Ran_Config_Click()
{
    const auto value = typedChoice(control<QComboBox>(*this, QStringLiteral("Combo_Rang_Config")),
                                   ModuleFacts::rtdSensors(), QStringLiteral("传感器类型"), prompt());
    if (!value)
        return;
    // The module takes the type at its next power-up; the port is given back meanwhile.
    sendWrite(Frames::writeSingleRegister(slaveAddress(), SensorType.first, *value), PortAfterWrite::Close,
              [this](bool sent) {
                  if (sent)
                      confirmRepower();
              });
}
