// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/panelbase.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusportfactory.h"
#include "tests/support/fakeprompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The main window on a virtual bus whose replies come on the next turn of the event loop.
struct BusFixture {
    VirtualBus bus{LineTiming::Instant};
    VirtualBusPortFactory ports{bus};
    FakePrompt prompt;
    MainWindow window{ports, prompt};

    template <typename T> T *get(const char *name) { return window.findChild<T *>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) { return get<QPushButton>(name); }
    ResultsGrid *grid() { return get<ResultsGrid>("MSFlexGrid"); }

    // Starts a search at rate and drives every tick to its end, letting each reply arrive.
    void search(const QString &rate = QStringLiteral("9600"))
    {
        get<QComboBox>("Combo_Baud")->setCurrentText(rate);
        if (!button("Command_Type")->isEnabled())
            button("Command_Open")->click();
        button("Command_Type")->click();
        auto *timer = get<QTimer>("Timer");
        while (timer->isActive()) {
            window.onTick();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    }

    // Searches, clicks the row listing address and opens its panel; nullptr when no row lists it.
    PanelBase *openPanelOf(quint8 address)
    {
        search();
        const auto rows = listed();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).address == QString::number(address)) {
                window.pickRow(i + 1);
                button("Command_Test")->click();
                return window.openPanel();
            }
        }
        return nullptr;
    }

    struct Row {
        QString number, model, address, rate;
        bool operator==(const Row &) const = default;
    };
    [[nodiscard]] QList<Row> listed()
    {
        QList<Row> rows;
        for (int r = 1; !grid()->text(r, 2).isEmpty(); ++r)
            rows << Row{grid()->text(r, 0), grid()->text(r, 1), grid()->text(r, 2), grid()->text(r, 3)};
        return rows;
    }
};

// A reply on the instant bus comes on the next turn of the event loop, its receive event on
// the one after.
inline void replyArrives()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The panel's line is free again: the answer's time or the silence after a reply has passed,
// on the panel's own timer or clock.
inline void waitForLine(PanelBase *panel)
{
    const auto *run = panel->findChild<PollRun *>();
    QVERIFY(QTest::qWaitFor([run] { return !run->occupied(); }));
}

// One tick of a panel's timer once the line is free, and the reply to what it sent.
inline void tick(PanelBase *panel)
{
    waitForLine(panel);
    QMetaObject::invokeMethod(panel->findChild<QTimer *>("Timer"), "timeout");
    replyArrives();
}

// A button pressed once the line is free, and what the press sent arriving.
inline void press(PanelBase *panel, const char *button)
{
    waitForLine(panel);
    panel->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    replyArrives();
}
