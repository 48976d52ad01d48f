// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ConsoleLauncher;
class MainWindow;
class MonitorLauncher;
class QCommandLineParser;

// Offers on every window of the tool, for as long as their owners live, the entries of
// its keys and background menus, one row each: the traffic monitor, F12; the register
// console, F10, which starts at the port and rate chosen in the main window.
void addToolEntries(MonitorLauncher &monitor);
void addConsoleEntry(ConsoleLauncher &console, const MainWindow &window);

// The options the tool and the demo share for their windows: --status, every polling
// panel showing its line status from the start.
void addToolOptions(QCommandLineParser &parser);
void applyToolOptions(const QCommandLineParser &parser, MainWindow &window);
