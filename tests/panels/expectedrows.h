// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/panels/layoutcheck.h"

#include <array>

// Rows of the digital panels as they are drawn, for the layout tests: eight
// controls from left to right, numbered downwards from the leftmost.
namespace ExpectedRows {

using Lefts = std::array<int, 8>;

// Circles 41 × 25 at the given left edges; their labels' left edges and top.
inline QList<Placed> indicators(const QString &frame, int leftmost, int top, const Lefts &lefts,
                                int labelTop, const Lefts &labelLefts, const QStringList &labels)
{
    QList<Placed> rows;
    for (int k = 0; k < 8; ++k) {
        rows.append({QStringLiteral("Shape_DI%1").arg(leftmost - k), QString(), frame, lefts.at(k), top, 41, 25});
        rows.append({QString(), labels.at(k), frame, labelLefts.at(k), labelTop, -1, -1});
    }
    return rows;
}

// Buttons 49 × 25 captioned "ON"; their labels "DO<n>" at the label row's top.
inline QList<Placed> outputs(const QString &frame, int leftmost, int top, const Lefts &lefts, int labelTop)
{
    QList<Placed> rows;
    for (int k = 0; k < 8; ++k) {
        const int n = leftmost - k;
        rows.append({QStringLiteral("Command_DO%1").arg(n), QStringLiteral("ON"), frame, lefts.at(k), top, 49, 25});
        rows.append({QString(), QStringLiteral("DO%1").arg(n), frame, -1, labelTop, -1, -1});
    }
    return rows;
}

inline constexpr Lefts EightOutputLefts{16, 88, 160, 240, 320, 400, 472, 552};

// The two-button configuration frame laid out as on the 2117 panel.
inline QList<Placed> twoButtonConfig(const QString &caption, int x, int y)
{
    const QString configure = QStringLiteral("配    置");
    return {
        {QString(), caption, QString(), x, y, 377, 97},
        {QString(), QStringLiteral("设备ID"), caption, 16, 28, -1, -1},
        {QString(), QStringLiteral("波特率"), caption, 16, 60, -1, -1},
        {QStringLiteral("Combo1"), QStringLiteral("1"), caption, 64, 24, 73, 21},
        {QStringLiteral("Combo2"), QStringLiteral("9600"), caption, 64, 56, 73, 21},
        {QStringLiteral("Command2"), configure, caption, 176, 24, 73, 25},
        {QStringLiteral("Command1"), configure, caption, 176, 56, 73, 25},
    };
}

} // namespace ExpectedRows
