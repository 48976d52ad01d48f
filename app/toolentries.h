#pragma once

class MainWindow;
class MonitorLauncher;
class QCommandLineParser;

// Offers on every window of the tool, for as long as their owners live, the entries of
// its keys and background menus, one row each: today the traffic monitor, F12.
void addToolEntries(MonitorLauncher &monitor);

// The options the tool and the demo share for their windows: --status, every polling
// panel showing its line status from the start.
void addToolOptions(QCommandLineParser &parser);
void applyToolOptions(const QCommandLineParser &parser, MainWindow &window);
