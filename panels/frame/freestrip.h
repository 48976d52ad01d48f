// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where a line of text can go in a window whose controls are placed already: the widest
// strip of the height asked for that keeps a margin from every control and from the
// window's edges; of equally wide ones the lowest, centred in the height it is free for.
// Empty when none is free.
namespace FreeStrip {

inline constexpr int Margin = 4;

[[nodiscard]] QRect widest(const QSize &area, const QList<QRect> &taken, int height);

} // namespace FreeStrip
