// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kit/controltable.h"

#include <QSize>

#include <array>
#include <vector>

// The reading boxes of the panels that show their channels in two rows of four: boxes
// Text_Ch0 … in reading order, channels 0 … 3 above and the rest below in the same
// columns, each with its name "Chn" (Label1 …) centred beneath it.
struct ReadingGrid {
    std::array<int, 4> lefts; // of the four columns
    std::array<int, 2> tops;  // of the two rows
    QSize box;

    static constexpr int LabelGap = 3; // between a box and its name
    static constexpr int LabelHeight = 17;

    void append(std::vector<ControlSpec> &controls, const QString &frame, int channels) const;
};
