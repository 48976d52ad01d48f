#pragma once

#include <QWidget>

class QTableWidget;
class SimModule;
class VirtualBus;

// The demo's view of the virtual line: each simulated module with its model, address and
// rate, what it will become at its next power-up, and a switch for its supply, so that a
// new address or rate set from a panel can be made to take effect.
class BusWindow : public QWidget
{
    Q_OBJECT

public:
    explicit BusWindow(VirtualBus &bus, QWidget *parent = nullptr);

private:
    enum Column { ModelColumn, AddressColumn, RateColumn, PendingColumn, PowerColumn, ColumnCount };

    void refreshRow(int row);

    VirtualBus &bus_;
    QTableWidget *Grid_Modules;
};
