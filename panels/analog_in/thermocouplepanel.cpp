// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/thermocouplepanel.h"

#include "readings/modelreadings.h"
#include "readings/temperaturescale.h"
#include "panels/frame/typedchoice.h"

#include "facts/modulefacts.h"
#include "kit/showtext.h"
#include "link/frames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

using ModuleFacts::Model2424::ColdJunction;
using ModuleFacts::Model2424::Temperatures;
using ModuleFacts::Model2424::Types;

// The controls of a channel row are not numbered in row order.
struct Channel {
    QString typeBox;
    QString setButton;
    QString valueBox;
    // The register that this row's set button writes the type code to. It stands beside the
    // button's name so that the two are matched in one place.
    quint16 typeRegister;
};

// The index is the channel number, so the order of the entries matters: channel 1 uses Combo3 and
// Command3, while channel 4 uses Combo2 and Command2. The table is built on the first call and
// shared by the layout and the constructor, which therefore agree on every name.
const std::array<Channel, 8> &channels()
{
    static const std::array<Channel, 8> table{{
        {QStringLiteral("Combo1"), QStringLiteral("Command1"), QStringLiteral("Text_Ch0"), Types.at(0)},
        {QStringLiteral("Combo3"), QStringLiteral("Command3"), QStringLiteral("Text_Ch1"), Types.at(1)},
        {QStringLiteral("Combo5"), QStringLiteral("Command5"), QStringLiteral("Text_Ch2"), Types.at(2)},
        {QStringLiteral("Combo7"), QStringLiteral("Command7"), QStringLiteral("Text_Ch3"), Types.at(3)},
        {QStringLiteral("Combo2"), QStringLiteral("Command2"), QStringLiteral("Text_Ch4"), Types.at(4)},
        {QStringLiteral("Combo4"), QStringLiteral("Command4"), QStringLiteral("Text_Ch5"), Types.at(5)},
        {QStringLiteral("Combo6"), QStringLiteral("Command6"), QStringLiteral("Text_Ch6"), Types.at(6)},
        {QStringLiteral("Combo8"), QStringLiteral("Command8"), QStringLiteral("Text_Ch7"), Types.at(7)},
    }};
    return table;
}

// Red marks a reading that is a thermocouple fault, blue any other.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

// A channel row inside the test frame: name, "量程", type box, set button, value box,
// 8 pixels apart; rows 24 pixels apart from the top.
constexpr int FirstRowTop = 20;
// Three pixels more than a row is tall. Row 7 starts at 20 + 7 * 24 = 188 and ends at 209, inside
// the test frame's height of 217.
constexpr int RowPitch = 24;
constexpr int RowHeight = 21;
// The left edges are written out, not computed: 16 + 57 + 8 = 81, then 81 + 28 + 8 = 117, and so
// on. Widening one column means moving every column to its right. The value column ends at 384,
// short of the cold junction frame at 416.
struct Column {
    int left;
    int width;
};
constexpr Column NameColumn{16, 57};
constexpr Column RangeColumn{81, 28};
constexpr Column TypeColumn{117, 113};
constexpr Column SetColumn{238, 57};
constexpr Column ValueColumn{303, 81};

// Maps a column and a channel to a rectangle inside the test frame: the type box of channel 3 lies
// at left 117, top 20 + 3 * 24 = 92, and is 113 by 21.
QRect cell(const Column &column, int row)
{
    return {column.left, FirstRowTop + row * RowPitch, column.width, RowHeight};
}

std::vector<ControlSpec> controlTable()
{
    const QString test = QStringLiteral("Frame1");
    const QString coldJunction = QStringLiteral("Frame3");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, test, ThermocouplePanel::tr("QLIX2424RM测试 "), {8, 8, 647, 217}},
        {ControlSpec::Frame, coldJunction, QString(), {416, 13, 215, 72}, test},
        {ControlSpec::Label, QStringLiteral("Label_Temp"), ThermocouplePanel::tr("冷端补偿温度"), {16, 31, 89, 17}, coldJunction},
        {ControlSpec::TextBox, QStringLiteral("Text_Temp"), QString(), {113, 29, 81, 21}, coldJunction},
        {ControlSpec::Button, QStringLiteral("Command_Get_Data"), PanelBase::readCaption(), {550, 184, 81, 25}, test},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {574, 304, 81, 25}},
    };
    // The first of these names stands in every type box until the types read from the module
    // replace it, so before that a box says nothing about the module.
    const QStringList types = ModuleFacts::thermocoupleTypes().texts();
    for (int n = 0; n < int(channels().size()); ++n) {
        const Channel &channel = channels().at(n);
        controls.push_back({ControlSpec::Label, QStringLiteral("Label_Ch%1").arg(n), ThermocouplePanel::tr("通道%1---").arg(n),
                            cell(NameColumn, n), test});
        controls.push_back({ControlSpec::Label, QStringLiteral("Label_Range%1").arg(n), ThermocouplePanel::tr("量程"),
                            cell(RangeColumn, n), test});
        controls.push_back(
            {ControlSpec::ComboBox, channel.typeBox, types.first(), cell(TypeColumn, n), test, types});
        controls.push_back({ControlSpec::Button, channel.setButton, ThermocouplePanel::tr("配  置"), cell(SetColumn, n), test});
        controls.push_back({ControlSpec::TextBox, channel.valueBox, QString(), cell(ValueColumn, n), test});
    }
    return controls;
}

// Works on a copy of the box's palette and sets it back, so every role other than the text colour
// keeps its value.
void paintText(QLineEdit &box, const QColor &colour)
{
    // The colour of an enabled box; a disabled one shows disabled text as every box does.
    QPalette palette = box.palette();
    // Both groups are needed: with Active alone, the colour would change whenever the window lost
    // the focus.
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    box.setPalette(palette);
}

} // namespace

ThermocouplePanel::ThermocouplePanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2424"), controlTable())
    , Text_Temp(&control<QLineEdit>(*this, QStringLiteral("Text_Temp")))
{
    // Fills rows_ in channel order; showReadings, showSettings and setType all index it by
    // channel.
    for (int n = 0; n < int(channels().size()); ++n) {
        const Channel &channel = channels().at(n);
        rows_.at(n) = {&control<QComboBox>(*this, channel.typeBox), &control<QLineEdit>(*this, channel.valueBox)};
        // The channel and its register are captured by value, since the click comes long after the
        // loop variables are gone.
        connect(&control<QPushButton>(*this, channel.setButton), &QPushButton::clicked, this,
                [this, n, reg = channel.typeRegister] { setType(n, reg); });
    }
    // Connected after rows_ is filled, because the slot follows the pointers of every row.
    connect(this, &PanelBase::readingChanged, this, &ThermocouplePanel::showReadingState);
}

void ThermocouplePanel::loadTimeRead()
{
    readTypes();
}

// The request and the decoding in showSettings both come from the model's ModelReadings, which
// keeps the registers asked for and the codes expected together. The result is dropped: the panel
// takes no other path when the read fails.
void ThermocouplePanel::readTypes()
{
    (void)readSettings(ModelReadings::of(model().code)->openingRead(slaveAddress()));
}

void ThermocouplePanel::showReadings(const ChannelReadings &readings)
{
    for (int n = 0; n < int(rows_.size()); ++n) {
        QLineEdit &box = *rows_.at(n).valueBox;
        // Enabled first, because the colour set next does not apply to a disabled box.
        box.setEnabled(true);
        // The fault is judged by the raw register value, not by the text shown, so a change of
        // wording or number format does not affect the colour.
        paintText(box, TemperatureScale::isThermocoupleFault(readings.at(n).raw) ? Red : Blue);
        showText(box, readings.at(n).shown);
    }
    // The cold junction arrives in the same set of readings, under its own index, and is shown
    // without a fault colour.
    showText(*Text_Temp, readings.at(ColdJunction).shown);
}

void ThermocouplePanel::showSettings(const RegisterReply &reply)
{
    // A code without a name leaves its box as it was.
    const QStringList types = ModelReadings::of(model().code)->settingsOf(reply);
    for (int n = 0; n < int(rows_.size()); ++n) {
        if (!types.at(n).isEmpty())
            rows_.at(n).typeBox->setCurrentText(types.at(n));
    }
}

// Writes one channel's type only; the other boxes may hold unsent choices, and these stay unsent.
void ThermocouplePanel::setType(int channel, quint16 typeRegister)
{
    const auto code =
        typedChoice(*rows_.at(channel).typeBox, ModuleFacts::thermocoupleTypes(), tr("热偶类型"), prompt());
    // No code means that the text names no known type, and then nothing is sent.
    if (code)
        sendWrite(Frames::writeSingleRegister(slaveAddress(), typeRegister, *code), WriteSubject::SensorType,
                  PortAfterWrite::StayOpen);
}

// Follows reading being switched on or off. The value boxes are enabled only while it is on.
void ThermocouplePanel::showReadingState(bool reading)
{
    for (const Row &row : rows_) {
        row.valueBox->setEnabled(reading);
        // On stopping, the marker replaces the last temperature, so that an old value is not taken
        // for a current one. On starting, the text is left alone until showReadings brings the
        // first values.
        if (!reading)
            row.valueBox->setText(TemperatureScale::faultMarker());
    }
}
