// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/digital/digitalrows.h"

namespace DigitalRows {
namespace {

constexpr QSize circleSize{41, 25};
constexpr int indicatorLabelIndent = 8;
constexpr QSize indicatorLabelSize{33, 17};
constexpr QSize buttonSize{49, 25};
constexpr int outputLabelHeight = 17;

} // namespace

// The number in the name ties a circle to its input, whatever its place in the row;
// InputIndicatorPanel finds it by that name.
void appendIndicators(std::vector<ControlSpec> &controls, const QString &frame, const Row &row)
{
    for (int k = 0; k < int(row.lefts.size()); ++k) {
        // With leftmost 7, k = 0 gives input 7 and k = 7 gives input 0.
        const int input = row.leftmost - k;
        const int left = row.lefts.at(k);
        controls.push_back({ControlSpec::Circle, QStringLiteral("Shape_DI%1").arg(input), QString(),
                            {QPoint(left, row.top), circleSize}, frame});
        // The label starts 8 to the right of the circle and is 33 wide, so both end at the same
        // right edge, 41 from the left.
        controls.push_back({ControlSpec::Label, QStringLiteral("Label_DI%1").arg(input),
                            QStringLiteral("DI%1").arg(input).rightJustified(4),
                            {QPoint(left + indicatorLabelIndent, row.labelTop), indicatorLabelSize}, frame});
    }
}

void appendOutputs(std::vector<ControlSpec> &controls, const QString &frame, const Row &row)
{
    for (int k = 0; k < int(row.lefts.size()); ++k) {
        const int output = row.leftmost - k;
        const int left = row.lefts.at(k);
        // The caption "ON" matches the state in which DigitalOutputs starts each button: shown
        // off, with switching on as the next action.
        controls.push_back({ControlSpec::Button, QStringLiteral("Command_DO%1").arg(output), QStringLiteral("ON"),
                            {QPoint(left, row.top), buttonSize}, frame});
        // The label takes the button's left edge and width, so centring its text in itself also
        // centres it below the button.
        controls.push_back({ControlSpec::Label, QStringLiteral("Label_DO%1").arg(output),
                            QStringLiteral("DO%1").arg(output),
                            {left, row.labelTop, buttonSize.width(), outputLabelHeight}, frame, {},
                            Qt::AlignHCenter | Qt::AlignVCenter});
    }
}

} // namespace DigitalRows
