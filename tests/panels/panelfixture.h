// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/testlineclock.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>

// The time panels keep their readings with, moved on by the tests themselves.
struct TestClock {
    static inline QDateTime now = QDateTime(QDate(2026, 12, 25), QTime(10, 21, 7));
    [[nodiscard]] static QDateTime read() { return now; }
    static void advance(int ms) { now = now.addMSecs(ms); }
};

// The main window's side of a panel: the texts it publishes, its port factory, its
// prompt. Panels opened through it are deleted before the factory their ports came from.
class PanelFixture
{
public:
    // The module answers every write with its echo unless a test says otherwise.
    PanelFixture() { ports.echoWrites = true; }
    PanelFixture(const PanelFixture &) = delete;
    PanelFixture &operator=(const PanelFixture &) = delete;
    ~PanelFixture()
    {
        for (const QPointer<PanelBase> &panel : std::as_const(opened_))
            delete panel.data();
    }

    template<typename Panel, typename... Args>
    Panel *open(Args &&...args)
    {
        auto *panel = new Panel(PanelContext{selection, ports, prompt, mainWindow, statusShown, &TestClock::read},
                                std::forward<Args>(args)...);
        opened_ << panel;
        TestLineClock::drive(*panel);
        panel->open();
        return panel;
    }

    [[nodiscard]] FakeCommPort &port() const { return *ports.last(); }

    ModuleSelection selection;
    FakePortFactory ports;
    FakePrompt prompt;
    QWidget *mainWindow = nullptr;
    bool statusShown = false; // as --status does

private:
    QList<QPointer<PanelBase>> opened_;
};

inline void click(const QWidget &panel, const QString &name)
{
    QAbstractButton *button = panel.findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}

[[nodiscard]] inline QTimer &timerOf(const QWidget &panel)
{
    return *panel.findChild<QTimer *>(QStringLiteral("Timer"));
}

// One tick of the panel's Timer, as the event loop would deliver it.
inline void tick(const QWidget &panel)
{
    QMetaObject::invokeMethod(&timerOf(panel), "timeout");
}

// A panel with reading switched on and its first poll sent.
template<typename Panel>
Panel *openReading(PanelFixture &f, const QString &toggle = QStringLiteral("Command_Data_Read"))
{
    auto *panel = f.open<Panel>();
    click(*panel, toggle);
    tick(*panel);
    return panel;
}

// Bytes from the line, and the receive event they raise.
inline void answer(FakeCommPort &port, const QByteArray &bytes)
{
    port.deliver(bytes);
    QCoreApplication::sendPostedEvents();
}

// What the port raised after a call returned (outputWritten, receive events), and what those
// posted in turn (the notices shown once the line's bookkeeping is done). Posted events
// only: a turn of the event loop would also let the line's timers of a few milliseconds run
// out on a slow machine, which the tests fire themselves.
inline void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents();
}

// The panel's line timer: the time of the frame on the line, its answer or the silence after it.
[[nodiscard]] inline QTimer &lineTimerOf(const QWidget &panel)
{
    return *panel.findChild<QTimer *>(QStringLiteral("LineTimer"));
}

// The line's current hold has run out: an answer that did not come, the silence after a
// reply, or the bound of a write still in the port.
inline void replyTimePassed(const QWidget &panel)
{
    settle(); // a frame that left the port hands the line to its answer first
    QTimer &line = lineTimerOf(panel);
    TestLineClock::passHold(line); // a silence nothing waits for ends on the clock
    if (!line.isActive())
        return;
    line.stop();
    QMetaObject::invokeMethod(&line, "timeout");
}

// Every hold on the line has run out and what waited for it has gone out: a test of what a
// panel sends, not of when.
inline void lineFree(const QWidget &panel)
{
    for (int hold = 0; hold < 8; ++hold) {
        replyTimePassed(panel);
        settle();
        if (!lineTimerOf(panel).isActive())
            return;
    }
}

// What a closed panel left for the event loop: its own deletion.
inline void finishClosing()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

[[nodiscard]] inline QByteArray lastWrite(const FakeCommPort &port)
{
    return port.writes.isEmpty() ? QByteArray() : port.writes.last().bytes;
}
