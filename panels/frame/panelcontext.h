// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readings/readingclock.h"

#include <QDateTime>

struct ModuleSelection;
class PortFactory;
class Prompt;
class QWidget;

// What the main window hands every panel it opens.
struct PanelContext {
    const ModuleSelection &selection; // the module picked in the main window, and its port
    const PortFactory &ports;         // the panel makes its own port from it
    Prompt &prompt;
    QWidget *mainWindow;              // for panels centred on the main window
    bool statusShown = false;         // every polling panel shows its line status from the start
    QDateTime (*clock)() = &ReadingClock::now; // the time readings are kept with
};
