// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Shows a tool window, or restores it from the task bar, whole on its screen, and puts it in
// front of the others: what the entry of a window that is already open does.
void bringForward(QWidget &window);
