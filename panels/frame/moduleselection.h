// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <chrono>

// The module a panel is opened for: the port number of the main window, and the address and
// rate of the module picked in its grid, with how late that module was seen to start
// answering.
struct ModuleSelection {
    int port = 1;
    quint8 address = 1;
    int baud = 9600;
    // How long the module took to start answering when it was found: every answer's time of
    // the panel grows by it, on top of the line's usual response allowance.
    std::chrono::milliseconds latency{0};
};
