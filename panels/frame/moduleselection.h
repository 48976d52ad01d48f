// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The main window's public texts that a panel reads: the port number, and the address and
// rate of the grid row last clicked.
struct ModuleSelection {
    QString SelectComm;
    QString SelectAddr;
    QString selectbaud;
};
