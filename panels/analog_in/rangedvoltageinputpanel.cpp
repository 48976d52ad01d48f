// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/rangedvoltageinputpanel.h"

#include "panels/frame/typedchoice.h"
#include "readings/modelreadings.h"

#include "facts/modulefacts.h"
#include "kit/showtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

using ModuleFacts::Model2418::Inputs;
using ModuleFacts::Model2418::Ranges;

// The controls of one channel's row, by their names, which follow no single rule.
struct ChannelRow {
    const char16_t *nameLabel;
    const char16_t *rangeLabel;
    const char16_t *rangeBox;
    const char16_t *setButton;
    const char16_t *readingBox;
};

constexpr std::array<ChannelRow, 8> channels{{
    {u"Label1", u"Label9", u"Combo0", u"Command1", u"Text_Ch0"},
    {u"Label2", u"Label12", u"Combo1", u"Command2", u"Text_Ch1"},
    {u"Label3", u"Label13", u"Combo2", u"Command3", u"Text_Ch2"},
    {u"Label4", u"Label14", u"Combo3", u"Command4", u"Text_Ch3"},
    {u"Label5", u"Label15", u"Combo4", u"Command5", u"Text_Ch4"},
    {u"Label6", u"Label16", u"Combo5", u"Command6", u"Text_Ch5"},
    {u"Label7", u"Label17", u"Combo6", u"Command7", u"Text_Ch6"},
    {u"Label8", u"Label18", u"Combo7", u"Command8", u"Text_Ch7"},
}};

// "0～+10V" in every box until the module's own ranges are read.
constexpr quint16 InitialRange = 0x21;

// Channel 0 at the top; every control of a row is as tall as its boxes, so that eight
// rows fit the frame, and the labels stand centred on the row's height.
constexpr int firstRowTop = 22;
constexpr int rowPitch = 26;
constexpr int rowHeight = 21;
constexpr int labelHeight = 17;
constexpr int labelOffset = (rowHeight - labelHeight) / 2;

QString name(const char16_t *text)
{
    return QString::fromUtf16(text);
}

std::vector<ControlSpec> controlTable()
{
    const QString frame = QStringLiteral("Frame1");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, RangedVoltageInputPanel::tr("QLIX2418RM测试 "), {8, 8, 647, 233}},
        {ControlSpec::Button, QStringLiteral("Command_Get_Data"), PanelBase::readCaption(),
         {544, firstRowTop + 7 * rowPitch - 2, 81, 25}, frame},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {574, 312, 73, 25}},
    };
    for (int i = 0; i < int(channels.size()); ++i) {
        const ChannelRow &row = channels.at(i);
        const int top = firstRowTop + i * rowPitch;
        const int labelTop = top + labelOffset;
        controls.insert(controls.end(), {
            {ControlSpec::Label, name(row.nameLabel), RangedVoltageInputPanel::tr("通道%1---").arg(i), {24, labelTop, 57, labelHeight}, frame},
            {ControlSpec::Label, name(row.rangeLabel), RangedVoltageInputPanel::tr("量程"), {96, labelTop, 33, labelHeight}, frame},
            {ControlSpec::ComboBox, name(row.rangeBox), *ModuleFacts::ranges2418().textOf(InitialRange),
             {136, top, 97, rowHeight}, frame, ModuleFacts::ranges2418().texts()},
            {ControlSpec::Button, name(row.setButton), RangedVoltageInputPanel::tr("设置"), {248, top, 57, rowHeight}, frame},
            {ControlSpec::TextBox, name(row.readingBox), QString(), {320, top, 97, rowHeight}, frame},
        });
    }
    return controls;
}

} // namespace

RangedVoltageInputPanel::RangedVoltageInputPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2418"), controlTable())
{
    for (int i = 0; i < int(channels.size()); ++i) {
        const ChannelRow &row = channels.at(i);
        rangeBoxes_ << &control<QComboBox>(*this, name(row.rangeBox));
        readingBoxes_ << &control<QLineEdit>(*this, name(row.readingBox));
        connect(&control<QPushButton>(*this, name(row.setButton)), &QPushButton::clicked, this,
                [this, i] { writeRange(i); });
    }
}

void RangedVoltageInputPanel::loadTimeRead()
{
    (void)readSettings(ModelReadings::of(model().code)->openingRead(slaveAddress()));
}

QStringList RangedVoltageInputPanel::readingSettings() const
{
    QStringList ranges;
    for (const QComboBox *box : rangeBoxes_)
        ranges << box->currentText();
    return ranges;
}

void RangedVoltageInputPanel::showReadings(const ChannelReadings &readings)
{
    // A channel whose box names no range keeps its last reading; the others go on.
    for (int i = 0; i < readingBoxes_.size(); ++i) {
        if (!readings.at(i).shown.isEmpty())
            showText(*readingBoxes_.at(i), readings.at(i).shown);
    }
}

void RangedVoltageInputPanel::showSettings(const RegisterReply &reply)
{
    // A code the panel does not know leaves the box.
    const QStringList ranges = ModelReadings::of(model().code)->settingsOf(reply);
    for (int i = 0; i < rangeBoxes_.size(); ++i) {
        if (!ranges.at(i).isEmpty())
            rangeBoxes_.at(i)->setCurrentText(ranges.at(i));
    }
}

void RangedVoltageInputPanel::writeRange(int channel)
{
    // Only a range the module knows is written: a typo must not reconfigure a channel.
    const std::optional<quint16> code =
        typedChoice(*rangeBoxes_.at(channel), ModuleFacts::ranges2418(), tr("量程", "message"), prompt());
    if (!code)
        return;
    // The port stays open for the next poll.
    sendWrite(Frames::writeSingleRegister(slaveAddress(), Ranges.at(channel), *code), WriteSubject::Range,
              PortAfterWrite::StayOpen);
}
