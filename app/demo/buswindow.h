// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <chrono>

class QTableWidget;
class QTimer;
class SimModule;
class VirtualBus;

// The demo's view of the virtual line: each simulated module with its model, address,
// rate and supply, its live inputs and outputs (so that a press in a panel is seen to
// reach the module), what it will become at its next power-up, and a switch for its
// supply, so that a new address or rate set from a panel can be made to take effect.
class BusWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds RefreshPeriod{250};

    explicit BusWindow(VirtualBus &bus, QWidget *parent = nullptr);

    // Moves this window beside window, on a side with room; where only the screen as a whole
    // has room for both, window moves aside for it; where not even the screen has, this window
    // is cut to the room left. Always inside the screen, never over window.
    void placeBeside(QWidget &window);

private:
    enum Column { ModelColumn, AddressColumn, RateColumn, PowerColumn, InputsColumn, OutputsColumn, PendingColumn,
                  ColumnCount };

    void refreshRow(int row);
    void refreshAll();

    VirtualBus &bus_;
    QTableWidget *Grid_Modules;
    QTimer *Timer_Refresh;
};
