// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/readinggrid.h"

// Fills the table in reading order: the remainder picks the column and the quotient the row, so
// channel 5 gets lefts[1] and tops[1]. With two rows, a count above eight makes at() throw.
void ReadingGrid::append(std::vector<ControlSpec> &controls, const QString &frame, int channels) const
{
    for (int n = 0; n < channels; ++n) {
        const QPoint at(lefts.at(size_t(n) % lefts.size()), tops.at(size_t(n) / lefts.size()));
        controls.push_back({ControlSpec::TextBox, QStringLiteral("Text_Ch%1").arg(n), QString(), {at, box}, frame});
        // Label names run one ahead of their captions: Label1 reads "Ch0".
        controls.push_back({ControlSpec::Label, QStringLiteral("Label%1").arg(n + 1), QStringLiteral("Ch%1").arg(n),
                            {at.x(), at.y() + box.height() + LabelGap, box.width(), LabelHeight}, frame, {},
                            Qt::AlignHCenter | Qt::AlignVCenter});
    }
}
