// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>

// The main window's public texts that a panel reads: the port number, and the address and
// rate of the grid row last clicked, with how late that module was seen to start answering.
struct ModuleSelection {
    QString SelectComm;
    QString SelectAddr;
    QString selectbaud;
    // How long the module took to start answering when it was found: every answer's time of
    // the panel grows by it, on top of the line's usual response allowance.
    std::chrono::milliseconds latency{0};
};
