// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/demo/buswindow.h"

#include "kit/windowentries.h"
#include "kit/windowplacement.h"
#include "sim/virtualbus.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Shows the modules of a virtual bus as table rows and keeps them current. A change of one module
// redraws its row, while the bus clock and a timer redraw them all; each way ends in refreshRow(),
// which reads the module anew, and the free functions turn its state into text. Row n stands for
// module n of the bus, and the number of rows is fixed at construction, so the modules must be on
// the bus before the window is made. The window keeps only a reference to the bus, which has to
// outlive it.
QString sensorName(quint16 code)
{
    switch (code) {
    case 0x4000: return QStringLiteral("Pt100");
    case 0x4100: return QStringLiteral("Cu50");
    case 0x4200: return QStringLiteral("Cu100");
    // A code without a name is padded to four hexadecimal digits: 0x12 is shown as 0x0012.
    default: return QStringLiteral("0x%1").arg(code, 4, 16, QLatin1Char('0'));
    }
}

QString describe(const SimModule::Pending &pending)
{
    QStringList parts;
    if (pending.address)
        parts << BusWindow::tr("地址 %1").arg(*pending.address);
    if (pending.baud)
        parts << BusWindow::tr("波特率 %1").arg(*pending.baud);
    if (pending.sensorType)
        parts << BusWindow::tr("传感器 %1").arg(sensorName(*pending.sensorType));
    // With nothing pending the list is empty and so is the text, which clears the cell once a
    // change has taken effect.
    return parts.join(BusWindow::tr("，", "between the items of a list"));
}

// "DI 1001 0000": channel 0 first, in groups of four.
QString bits(const QString &label, int count, const std::function<bool(int)> &bit)
{
    QString text = label;
    for (int n = 0; n < count; ++n) {
        // The blank comes before channels 0, 4, 8 and so on, which also separates the label from
        // the first group; no blank is left at the end.
        if (n % 4 == 0)
            text += QLatin1Char(' ');
        text += bit(n) ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

// "AO 0 2048 4095": the registers as the module holds them.
QString values(const QString &label, int count, const std::function<quint16(int)> &value)
{
    QString text = label;
    for (int n = 0; n < count; ++n)
        text += QLatin1Char(' ') + QString::number(value(n));
    return text;
}

QString inputsOf(const SimModule &module)
{
    const ModelDescription &model = module.model();
    QStringList parts;
    if (model.discreteInputs > 0)
        parts << bits(QStringLiteral("DI"), model.discreteInputs, [&](int n) { return module.discreteInput(n); });
    if (model.inputRegisters > 0)
        parts << values(QStringLiteral("AI"), model.inputRegisters, [&](int n) { return module.inputRegister(n); });
    // holdingRegister() takes the register's own number, not its place in the block, hence first +
    // n: in a block starting at 16, the third value is register 18. A register that gives no value
    // is shown as 0.
    if (const HoldingBlock *counts = model.blockOfKind(HoldingBlock::Kind::Count))
        parts << values(BusWindow::tr("计数"), counts->count,
                        [&](int n) { return module.holdingRegister(counts->first + n).value_or(0); });
    return parts.join(QStringLiteral("  "));
}

QString outputsOf(const SimModule &module)
{
    const ModelDescription &model = module.model();
    QStringList parts;
    if (model.coils > 0)
        parts << bits(QStringLiteral("DO"), model.coils, [&](int n) { return module.coil(n); });
    if (const HoldingBlock *outputs = model.blockOfKind(HoldingBlock::Kind::Output))
        parts << values(QStringLiteral("AO"), outputs->count,
                        [&](int n) { return module.holdingRegister(outputs->first + n).value_or(0); });
    return parts.join(QStringLiteral("  "));
}

void setCell(QTableWidget &grid, int row, int column, const QString &text)
{
    // The item is made the first time a cell is written and belongs to the grid from setItem() on.
    // With ItemIsEnabled as its only flag it can be neither edited nor selected.
    QTableWidgetItem *item = grid.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        grid.setItem(row, column, item);
    }
    // Rows are rewritten several times a second, mostly with the same text; the comparison spares
    // the table a change signal and a repaint for each cell that stayed as it was.
    if (item->text() != text)
        item->setText(text);
}

} // namespace

BusWindow::BusWindow(VirtualBus &bus, QWidget *parent)
    : QWidget(parent)
    , bus_(bus)
    , Grid_Modules(new QTableWidget(int(bus.modules().size()), ColumnCount, this))
    , Timer_Refresh(new QTimer(this))
{
    setWindowTitle(tr("虚拟总线"));
    Grid_Modules->setObjectName(QStringLiteral("Grid_Modules"));
    Grid_Modules->setHorizontalHeaderLabels(
        {tr("型号"), tr("地址"), tr("波特率"), tr("电源"), tr("输入"), tr("输出"), tr("下次上电后")});
    Grid_Modules->verticalHeader()->hide();
    Grid_Modules->setSelectionMode(QAbstractItemView::NoSelection);
    Grid_Modules->setFocusPolicy(Qt::NoFocus);
    Grid_Modules->horizontalHeader()->setStretchLastSection(true);

    for (int row = 0; row < Grid_Modules->rowCount(); ++row) {
        SimModule *module = bus_.modules().at(row);
        auto *power = new QPushButton(Grid_Modules);
        power->setObjectName(QStringLiteral("Command_Power%1").arg(row));
        // The module is the context object, so the connection ends with it. The click changes only
        // the module; the button's caption follows when the row is next refreshed.
        connect(power, &QPushButton::clicked, module, [module] { module->setPowered(!module->powered()); });
        // The button must be in its cell before refreshRow() runs, which fetches it from there and
        // sets its caption without testing for null.
        Grid_Modules->setCellWidget(row, PowerColumn, power);
        refreshRow(row);
    }
    // Done once the rows are filled, so that the widths fit real contents; later refreshes do not
    // adjust them.
    Grid_Modules->resizeColumnsToContents();
    connect(&bus_, &VirtualBus::moduleChanged, this, [this](SimModule *module) {
        refreshRow(int(bus_.modules().indexOf(module)));
    });
    // Inputs move with the bus clock and outputs change with every write a panel sends.
    connect(&bus_, &VirtualBus::clockAdvanced, this, &BusWindow::refreshAll);
    Timer_Refresh->setObjectName(QStringLiteral("Timer_Refresh"));
    connect(Timer_Refresh, &QTimer::timeout, this, &BusWindow::refreshAll);
    Timer_Refresh->start(RefreshPeriod);

    auto *repowerAll = new QPushButton(tr("全线断电再上电"), this);
    repowerAll->setObjectName(QStringLiteral("Command_RepowerAll"));
    connect(repowerAll, &QPushButton::clicked, &bus_, &VirtualBus::repowerAll);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid_Modules);
    layout->addWidget(repowerAll, 0, Qt::AlignRight);
    resize(920, 440);
    WindowEntries::attach(*this);
    // A panel opened later leaves its rows in sight, so that what the panel does is seen here.
    WindowPlacement::keepClear(*this);
}

void BusWindow::refreshAll()
{
    for (int row = 0; row < Grid_Modules->rowCount(); ++row)
        refreshRow(row);
}

void BusWindow::refreshRow(int row)
{
    // Drops the -1 that indexOf() gives for a module not in the list, and the index of a module
    // added after the grid was sized.
    if (row < 0 || row >= Grid_Modules->rowCount())
        return;
    const SimModule &module = *bus_.modules().at(row);
    setCell(*Grid_Modules, row, ModelColumn, module.model().idText);
    setCell(*Grid_Modules, row, AddressColumn, QString::number(module.address()));
    setCell(*Grid_Modules, row, RateColumn, QString::number(module.baud()));
    // A module without supply shows a note in place of its inputs and an empty output cell;
    // address, rate and pending changes stay visible, since they matter for the next power-up.
    setCell(*Grid_Modules, row, InputsColumn, module.powered() ? inputsOf(module) : tr("未通电"));
    setCell(*Grid_Modules, row, OutputsColumn, module.powered() ? outputsOf(module) : QString());
    setCell(*Grid_Modules, row, PendingColumn, describe(module.pending()));
    // The caption names what a click will do, not the present state. The cast holds because the
    // constructor puts nothing but a QPushButton in this column.
    static_cast<QPushButton *>(Grid_Modules->cellWidget(row, PowerColumn))
        ->setText(module.powered() ? tr("断电") : tr("上电"));
}

void BusWindow::placeBeside(QWidget &window)
{
    WindowPlacement::placeBeside(*this, window);
}
