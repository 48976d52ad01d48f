#pragma once

class MonitorLauncher;

// Offers on every window of the tool, for as long as their owners live, the entries of
// its keys and background menus, one row each: today the traffic monitor, F12.
void addToolEntries(MonitorLauncher &monitor);
