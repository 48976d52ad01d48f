// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linecycle.h"
#include "line/linemodule.h"
#include "lineview/linetablemodel.h"
#include "lineview/lineview.h"
#include "search/paneltable.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"
#include "tests/panels/layoutrules.h"
#include "tests/panels/panelfixture.h"
#include "tests/support/columnsfit.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/screens.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// A line of every polled model at 9600 baud with its inputs pinned, beside an output
// module: the first of every model's channels reads a known value.
struct PinnedModule {
    int model;
    quint8 address;
};

inline const QList<PinnedModule> &pinnedLine()
{
    static const QList<PinnedModule> line{
        {2117, 1}, {2371, 2}, {2412, 3}, {2418, 4}, {2424, 5}, {2427, 6}, {2961, 7}, {2974, 8}, {2533, 9},
    };
    return line;
}

inline void pinInputs(SimModule &module)
{
    switch (module.model().model) {
    case 2117:
        for (int n = 0; n < 16; ++n)
            module.setDiscreteInput(n, n % 3 == 0);
        break;
    case 2371:
        module.setDiscreteInput(0, false);
        module.setDiscreteInput(7, true);
        break;
    case 2412:
    case 2418:
        module.setInputRegister(0, 13107);
        break;
    case 2424:
        module.setInputRegister(0, 253);
        module.setInputRegister(7, 0xFFFF); // an open thermocouple
        module.setInputRegister(8, 245);
        break;
    case 2427:
        module.setInputRegister(0, 253);
        module.setInputRegister(1, 32885);
        break;
    case 2961:
        module.setInputRegister(3, 1000);
        break;
    case 2974:
        (void)module.setHoldingRegister(8, 100);
        break;
    default:
        break;
    }
}

// The line view on a virtual bus whose replies come on the next turn of the event loop,
// its clock the tests' own.
struct LineFixture {
    VirtualBus bus{LineTiming::Instant};
    VirtualBusPortFactory ports{bus};
    FakePrompt prompt;
    QPointer<LineView> view;

    LineFixture(const LineFixture &) = delete;
    LineFixture &operator=(const LineFixture &) = delete;
    LineFixture() = default;
    ~LineFixture() { delete view.data(); }

    // Every module of the pinned line on the bus and in the view, with those given beside.
    void openPinned(const QList<LineModule> &beside = {})
    {
        QList<LineModule> modules;
        for (const PinnedModule &m : pinnedLine()) {
            pinInputs(*bus.addModule(m.model, m.address, 9600));
            modules << module(m.model, m.address);
        }
        open(modules + beside);
    }

    void open(const QList<LineModule> &modules)
    {
        view = new LineView({ports, prompt, 1, &PanelTable::create, false, &TestClock::read}, {QStringLiteral("1"), modules});
        view->show();
    }

    [[nodiscard]] static LineModule module(int model, quint8 address, int baud = 9600)
    {
        LineModule m;
        m.model = QString::number(model);
        m.address = address;
        m.baud = baud;
        return m;
    }

    [[nodiscard]] QTableView &table() const { return *view->findChild<QTableView *>(QStringLiteral("Table_Line")); }
    [[nodiscard]] LineTableModel &model() const { return *qobject_cast<LineTableModel *>(table().model()); }
    [[nodiscard]] QString text(int row, int column) const { return model().index(row, column).data().toString(); }
    [[nodiscard]] QString channel(int row, int channel) const
    {
        return text(row, LineTableModel::FirstChannel + channel);
    }

    // The pinned line and a module that never answers, read long enough for that one to be
    // marked: every kind of row there is.
    [[nodiscard]] bool openEveryKindOfRow()
    {
        openPinned({module(2412, 40)});
        if (!cycles(2))
            return false;
        TestClock::advance(100'000);
        if (!cycles(1))
            return false;
        view->refresh();
        return true;
    }

    // Every text fits its column, the window keeps the layout rules, and its picture is taken.
    void checkFitAndSave(const QString &screen) const
    {
        checkColumnsFit(table(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
        checkLayoutRules(*view);
        view->resize(1500, view->height());
        QVERIFY(saveScreen(*view, screen));
    }

    // The cycle has gone round count more times.
    [[nodiscard]] bool cycles(int count = 1) const
    {
        const int from = view->cycle().cycles();
        return QTest::qWaitFor([&] { return view->cycle().cycles() >= from + count; }, 20000);
    }
};
