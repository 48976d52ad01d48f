// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// Rules a window's layout keeps where no pixel places are given, checked on the built
// window rather than against a table written by the same hand:
// every control lies inside its parent (a frame's caption row included), no two siblings
// overlap, and every text fits the size its control needs to show it.
void checkLayoutRules(const QWidget &window);

// The named controls stand in one row (same top, same height) from left to right, evenly
// spaced.
void checkRow(const QWidget &window, const QStringList &names);

// The named controls stand in one column (same left, same width) from top to bottom, evenly
// spaced.
void checkColumn(const QWidget &window, const QStringList &names);
