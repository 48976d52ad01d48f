#include "app/demo/buswindow.h"

#include "sim/virtualbus.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString sensorName(quint16 code)
{
    switch (code) {
    case 0x4000: return QStringLiteral("Pt100");
    case 0x4100: return QStringLiteral("Cu50");
    case 0x4200: return QStringLiteral("Cu100");
    default: return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
    }
}

QString describe(const SimModule::Pending &pending)
{
    QStringList parts;
    if (pending.address)
        parts << BusWindow::tr("address %1").arg(*pending.address);
    if (pending.baud)
        parts << BusWindow::tr("%1 baud").arg(*pending.baud);
    if (pending.sensorType)
        parts << BusWindow::tr("sensor %1").arg(sensorName(*pending.sensorType));
    return parts.join(QStringLiteral(", "));
}

QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

BusWindow::BusWindow(VirtualBus &bus, QWidget *parent)
    : QWidget(parent)
    , bus_(bus)
    , Grid_Modules(new QTableWidget(int(bus.modules().size()), ColumnCount, this))
{
    setWindowTitle(tr("Virtual bus"));
    Grid_Modules->setObjectName(QStringLiteral("Grid_Modules"));
    Grid_Modules->setHorizontalHeaderLabels({tr("Model"), tr("Address"), tr("Rate"), tr("At next power-up"), tr("Supply")});
    Grid_Modules->verticalHeader()->hide();
    Grid_Modules->setSelectionMode(QAbstractItemView::NoSelection);
    Grid_Modules->setFocusPolicy(Qt::NoFocus);
    Grid_Modules->horizontalHeader()->setSectionResizeMode(PendingColumn, QHeaderView::Stretch);

    for (int row = 0; row < Grid_Modules->rowCount(); ++row) {
        SimModule *module = bus_.modules().at(row);
        auto *power = new QPushButton(Grid_Modules);
        power->setObjectName(QStringLiteral("Command_Power%1").arg(row));
        connect(power, &QPushButton::clicked, module, [module] { module->setPowered(!module->powered()); });
        Grid_Modules->setCellWidget(row, PowerColumn, power);
        refreshRow(row);
    }
    Grid_Modules->resizeColumnsToContents();
    connect(&bus_, &VirtualBus::moduleChanged, this, [this](SimModule *module) {
        refreshRow(int(bus_.modules().indexOf(module)));
    });

    auto *repowerAll = new QPushButton(tr("Power the line off and on"), this);
    repowerAll->setObjectName(QStringLiteral("Command_RepowerAll"));
    connect(repowerAll, &QPushButton::clicked, &bus_, &VirtualBus::repowerAll);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid_Modules);
    layout->addWidget(repowerAll, 0, Qt::AlignRight);
    resize(560, 480);
}

void BusWindow::refreshRow(int row)
{
    if (row < 0 || row >= Grid_Modules->rowCount())
        return;
    const SimModule &module = *bus_.modules().at(row);
    Grid_Modules->setItem(row, ModelColumn, readOnly(module.model().idText));
    Grid_Modules->setItem(row, AddressColumn, readOnly(QString::number(module.address())));
    Grid_Modules->setItem(row, RateColumn, readOnly(QString::number(module.baud())));
    Grid_Modules->setItem(row, PendingColumn, readOnly(describe(module.pending())));
    static_cast<QPushButton *>(Grid_Modules->cellWidget(row, PowerColumn))
        ->setText(module.powered() ? tr("Power off") : tr("Power on"));
}
