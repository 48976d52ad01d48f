// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controltable.h"

#include <array>
#include <vector>

// The digital panels place their indicators and output buttons in rows of eight, the
// highest number at the left and the lowest at the right, each with its name below it.
namespace DigitalRows {

struct Row {
    int leftmost;              // number of the leftmost input or output; the row counts down
    int top;                   // of the circles or buttons
    int labelTop;
    std::array<int, 8> lefts;  // left edges from left to right
};

// Circles Shape_DI<n> (41 × 25) with labels " DI<n>" (right-aligned in four characters).
void appendIndicators(std::vector<ControlSpec> &controls, const QString &frame, const Row &row);
// Buttons Command_DO<n> (49 × 25, "ON") with labels "DO<n>" centred below them.
void appendOutputs(std::vector<ControlSpec> &controls, const QString &frame, const Row &row);

// The row of the eight-output panels, which the input/output panel shares.
inline constexpr Row EightOutputs{7, 32, 64, {16, 88, 160, 240, 320, 400, 472, 552}};

} // namespace DigitalRows
