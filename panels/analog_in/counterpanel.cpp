// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/counterpanel.h"


#include "facts/modulefacts.h"
#include "kit/showtext.h"

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <vector>

namespace {

using namespace ModuleFacts::Model2974;

// Six channel groups side by side above, three below from the left; a group is its count,
// its name and its clear button, top to bottom. The reading toggle closes the lower row
// in the column of the sixth group.
constexpr std::array<int, 6> columnLefts{20, 124, 228, 332, 436, 540};
constexpr std::array<int, 2> rowTops{22, 106};
constexpr int groupWidth = 81;
constexpr int boxHeight = 21;
constexpr int labelTop = 24;  // below the group's top
constexpr int labelHeight = 17;
constexpr int buttonTop = 44; // below the group's top
constexpr int buttonHeight = 25;

std::vector<ControlSpec> controlTable()
{
    const QString frame = QStringLiteral("Frame1");
    std::vector<ControlSpec> controls{
        {ControlSpec::Frame, frame, CounterPanel::tr("QLIX2974RM测试 "), {8, 8, 641, 185}},
        {ControlSpec::Button, QStringLiteral("Command_Exit"), PanelBase::exitCaption(), {568, 272, 73, 25}},
    };
    for (int n = 0; n < Counts.count; ++n) {
        const int row = n < int(columnLefts.size()) ? 0 : 1;
        const int left = columnLefts.at(n % columnLefts.size());
        const int top = rowTops.at(row);
        controls.push_back(
            {ControlSpec::TextBox, QStringLiteral("Text_Ch%1").arg(n), QString(), {left, top, groupWidth, boxHeight}, frame});
        controls.push_back({ControlSpec::Label, QStringLiteral("Label%1").arg(n + 1), CounterPanel::tr("第%1通道计数").arg(n),
                            {left, top + labelTop, groupWidth, labelHeight}, frame, {},
                            Qt::AlignHCenter | Qt::AlignVCenter});
        controls.push_back({ControlSpec::Button, QStringLiteral("Command_Clear_Ch%1").arg(n), CounterPanel::tr("清  零"),
                            {left, top + buttonTop, groupWidth, buttonHeight}, frame});
    }
    controls.push_back({ControlSpec::Button, QStringLiteral("Command_Get_Data"), PanelBase::readCaption(),
                        {columnLefts.back(), rowTops.back() + buttonTop, groupWidth, buttonHeight}, frame});
    return controls;
}

} // namespace

CounterPanel::CounterPanel(const PanelContext &context)
    : PanelBase(context, QStringLiteral("2974"), controlTable())
{
    for (int n = 0; n < Counts.count; ++n) {
        boxes_ << &control<QLineEdit>(*this, QStringLiteral("Text_Ch%1").arg(n));
        connect(&control<QPushButton>(*this, QStringLiteral("Command_Clear_Ch%1").arg(n)), &QPushButton::clicked, this,
                [this, n] { clear(n); });
    }
}

void CounterPanel::showReadings(const ChannelReadings &readings)
{
    for (int n = 0; n < boxes_.size(); ++n)
        showText(*boxes_.at(n), readings.at(n).shown);
}

void CounterPanel::clear(int channel)
{
    // Counter n is cleared through register n itself, not its count register 8 + n. The echo
    // confirms the clear; a running reading shows the cleared count with its next reply.
    sendWrite(Frames::writeSingleRegister(slaveAddress(), Clears.at(channel), ClearValue), WriteSubject::Clear,
              PortAfterWrite::StayOpen);
}
