// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_out/analogoutputpanel.h"

#include "panels/frame/typedchoice.h"
#include "panels/analog_out/outputvalue.h"
#include "kit/prompt.h"

#include "facts/modulefacts.h"
#include "link/typedtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

using ModuleFacts::Model2533::Ranges;
using ModuleFacts::Model2533::Values;

// The boxes are numbered from 1, the buttons from 0.
struct ChannelNames {
    QString valueBox;
    QString valueButton;
    QString rangeBox;
    QString rangeButton;
};

// The index is the channel number from 0, and the names in one entry differ in their digits:
// channel 1 has Text_Ch2 and Combo_ch2 but Command_Ch1. Both the layout and the constructor take
// the names from here, so a renamed control is still found.
const std::array<ChannelNames, 4> &channelNames()
{
    static const std::array<ChannelNames, 4> names{{
        {QStringLiteral("Text_Ch1"), QStringLiteral("Command_Ch0"), QStringLiteral("Combo_ch1"), QStringLiteral("Command_Config1")},
        {QStringLiteral("Text_Ch2"), QStringLiteral("Command_Ch1"), QStringLiteral("Combo_ch2"), QStringLiteral("Command_Config2")},
        {QStringLiteral("Text_Ch3"), QStringLiteral("Command_Ch2"), QStringLiteral("Combo_ch3"), QStringLiteral("Command_Config3")},
        {QStringLiteral("Text_Ch4"), QStringLiteral("Command_Ch3"), QStringLiteral("Combo_ch4"), QStringLiteral("Command_Config4")},
    }};
    return names;
}

// Left edges of each channel's controls, channel 0 first.
struct ChannelLefts {
    int heading;
    int valueBox; // also the output button, the range label and the range button
    // 80 pixels right of the value box, which is 73 wide, so a gap of 7 remains.
    int hexLabel;
    // 32 pixels right of the range label, which is 29 wide, so a gap of 3 remains.
    int rangeBox;
};
// The value boxes are evenly spaced, 120 pixels apart, but the headings are not: they stand 32
// pixels to the right of the box in the outer channels and 40 in the inner two. That is why each
// edge is listed and not computed.
constexpr std::array<ChannelLefts, 4> lefts{{
    {48, 16, 96, 48},
    {176, 136, 216, 168},
    {296, 256, 336, 288},
    {408, 376, 456, 408},
}};

// Each button starts 3 pixels below the box above it: 48 + 21 + 3 = 72 and 120 + 21 + 3 = 144. The
// lowest button ends at 169, inside the frame's height of 185.
constexpr int headingTop = 24;
constexpr int valueTop = 48;
constexpr int valueButtonTop = 72;
constexpr int rangeTop = 120;
constexpr int rangeButtonTop = 144;
constexpr QSize boxSize{73, 21};
// With channels 120 pixels apart, a width of 105 leaves 15 between neighbouring buttons; the last
// one ends at 481, inside the frame's width of 505.
constexpr QSize buttonSize{105, 25};
constexpr QSize headingSize{41, 17};
constexpr QSize hexLabelSize{37, 17};
constexpr QSize rangeLabelSize{29, 17};
constexpr QSize legendSize{109, 17};

std::vector<ControlSpec> controlTable()
{
    const QString frame = QStringLiteral("Frame1");
    const QString legend = QStringLiteral("Frame3");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, AnalogOutputPanel::tr("QLIX2533RM测试 "), {8, 8, 505, 185}},
        {ControlSpec::Frame, legend, AnalogOutputPanel::tr(" 量程选择 "), {520, 8, 129, 185}},
        {ControlSpec::Label, QString(), AnalogOutputPanel::tr("0x0000 --- 零点"), {{16, 32}, legendSize}, legend},
        {ControlSpec::Label, QString(), AnalogOutputPanel::tr("0x7FFF --- 半程"), {{16, 56}, legendSize}, legend},
        {ControlSpec::Label, QString(), AnalogOutputPanel::tr("0xFFFF --- 满程"), {{16, 80}, legendSize}, legend},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {568, 272, 73, 25}},
    };
    // The first range is only the starting text of each box; showSettings replaces it with the
    // module's own where the code is known.
    const QStringList ranges = ModuleFacts::outputRanges().texts();
    // The edges and the names are matched by index, so both tables must list the four channels in
    // the same order.
    for (size_t c = 0; c < lefts.size(); ++c) {
        const ChannelLefts &at = lefts.at(c);
        const ChannelNames &names = channelNames().at(c);
        // The value box starts with "0000", which is a valid value: pressing the output button on
        // an untouched box sends 0.
        controls.insert(controls.end(), {
            {ControlSpec::Label, QString(), AnalogOutputPanel::tr("通道%1").arg(c), {{at.heading, headingTop}, headingSize}, frame},
            {ControlSpec::TextBox, names.valueBox, QStringLiteral("0000"), {{at.valueBox, valueTop}, boxSize}, frame},
            {ControlSpec::Label, QStringLiteral("Label_Hex%1").arg(c), QStringLiteral("(Hex)"), {{at.hexLabel, valueTop}, hexLabelSize}, frame},
            {ControlSpec::Button, names.valueButton, AnalogOutputPanel::tr("输    出"), {{at.valueBox, valueButtonTop}, buttonSize},
             frame},
            {ControlSpec::Label, QStringLiteral("Label_Range%1").arg(c), AnalogOutputPanel::tr("量程"), {{at.valueBox, rangeTop}, rangeLabelSize}, frame},
            {ControlSpec::ComboBox, names.rangeBox, ranges.first(), {{at.rangeBox, rangeTop}, boxSize}, frame, ranges},
            {ControlSpec::Button, names.rangeButton, AnalogOutputPanel::tr("配    置"), {{at.valueBox, rangeButtonTop}, buttonSize},
             frame},
        });
    }
    return controls;
}

} // namespace

AnalogOutputPanel::AnalogOutputPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2533"), controlTable())
{
    // The lists are filled in channel order, so that a position in them is the channel number that
    // the button handlers pass on. That number is captured by value, as the loop is over when a
    // click arrives.
    for (int c = 0; c < int(channelNames().size()); ++c) {
        const ChannelNames &names = channelNames().at(size_t(c));
        valueBoxes_ << &control<QLineEdit>(*this, names.valueBox);
        rangeBoxes_ << &control<QComboBox>(*this, names.rangeBox);
        connect(&control<QPushButton>(*this, names.valueButton), &QPushButton::clicked, this, [this, c] { sendValue(c); });
        connect(&control<QPushButton>(*this, names.rangeButton), &QPushButton::clicked, this, [this, c] { sendRange(c); });
    }
}

// Asks for the ranges in one request. The output values are not read back, so a value box shows
// what was typed and not what the module is putting out.
void AnalogOutputPanel::loadTimeRead()
{
    (void)readSettings(Frames::readHoldingRegisters(slaveAddress(), Ranges.first, Ranges.count));
}

void AnalogOutputPanel::showSettings(const RegisterReply &reply)
{
    // A range is the low byte of its register; a code the panel does not know leaves its
    // box as it was.
    for (int c = 0; c < rangeBoxes_.size(); ++c) {
        // In a Modbus reply, address, function and byte count take bytes 0 to 2, and each register
        // follows high byte first. Channel 0 therefore has its low byte at 4 and channel 3 at 4 +
        // 2 * 3 = 10.
        if (const auto text = ModuleFacts::outputRanges().textOf(reply.byte(4 + 2 * c)))
            rangeBoxes_.at(c)->setCurrentText(*text);
    }
}

// Sends one channel's value: "7FFF" goes out as 0x7FFF, the half-scale point of the legend, while
// "7FF" has too few digits and is refused.
void AnalogOutputPanel::sendValue(int channel)
{
    // Kept as typed, because the error message quotes it back to the user.
    const QString text = valueBoxes_.at(channel)->text();
    const std::optional<quint16> value = OutputValue::fromText(text);
    if (!value) {
        prompt().error(this, tr("通道%1的输出值%2无效：请输入四位十六进制数（0000 … FFFF）。")
                                 .arg(channel)
                                 .arg(TypedText::quoted(text)));
        // Nothing has been sent at this point, and the box keeps its text so that it can be
        // corrected.
        return;
    }
    // The panel gives the line back after every value it sends.
    sendWrite(Frames::writeSingleRegister(slaveAddress(), Values.at(channel), *value), WriteSubject::OutputValue,
              PortAfterWrite::Close);
}

// Writes to the same block of registers that loadTimeRead asks for, so a range stored here is what
// the next opening of the panel reads back. Unlike sendValue, it keeps the port open.
void AnalogOutputPanel::sendRange(int channel)
{
    // A text that is none of the seven would have sent code 0, switching the output to 0～+5V.
    const auto code = typedChoice(*rangeBoxes_.at(channel), ModuleFacts::outputRanges(),
                                  tr("通道%1的量程").arg(channel), prompt());
    // Without a code no frame is built, and the channel keeps the range it has.
    if (code)
        sendWrite(Frames::writeSingleRegister(slaveAddress(), Ranges.at(channel), *code), WriteSubject::Range,
                  PortAfterWrite::StayOpen);
}
