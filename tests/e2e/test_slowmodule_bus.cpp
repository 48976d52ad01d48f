// SPDX-License-Identifier: GPL-3.0-or-later
// A module that starts answering long after a request, on the virtual bus in real time: its
// panel, given the latency the search measured, reads it; given none, the reply comes after
// the panel's answer time and counts as none. The bus's clock stands still but for the test,
// which moves it on to the next bytes of the reply while the panel's answer time lasts.

#include "panels/analog_in/voltageinputpanel.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "sim/simmodule.h"
#include "sim/virtualbus.h"
#include "sim/virtualbusport.h"
#include "tests/support/fakeprompt.h"

#include "link/portfactory.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace std::chrono;

namespace {

// Ports on the bus, keeping the last one so that the test sees what is on its way.
class BusPorts : public PortFactory
{
public:
    explicit BusPorts(VirtualBus &bus)
        : bus_(bus)
    {
    }
    std::unique_ptr<CommPort> create() const override
    {
        auto port = std::make_unique<VirtualBusPort>(bus_);
        last = port.get();
        return port;
    }
    QStringList portDescriptions() const override { return {}; }

    mutable VirtualBusPort *last = nullptr;

private:
    VirtualBus &bus_;
};

void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

} // namespace

class TestSlowModuleBus : public QObject
{
    Q_OBJECT

private slots:
    void panelReadsAModuleFoundLate_data();
    void panelReadsAModuleFoundLate();
};

void TestSlowModuleBus::panelReadsAModuleFoundLate_data()
{
    QTest::addColumn<int>("latency"); // the module's, after a request's last byte
    QTest::addColumn<int>("found");   // as the search measures it (test_latemodules)
    QTest::addColumn<bool>("read");
    QTest::newRow("60 ms, found 57 ms late") << 60 << 57 << true;
    QTest::newRow("80 ms, found 77 ms late") << 80 << 77 << true;
    QTest::newRow("80 ms, given no latency") << 80 << 0 << false;
}

void TestSlowModuleBus::panelReadsAModuleFoundLate()
{
    QFETCH(int, latency);
    QFETCH(int, found);
    QFETCH(bool, read);
    VirtualBus bus{LineTiming::RealTime};
    bus.freezeClock();
    bus.addModule(2412, 6, 9600)->setLatency(milliseconds(latency));
    BusPorts ports(bus);
    FakePrompt prompt;
    ModuleSelection selection{1, 6, 9600, milliseconds(found)};
    auto *panel = new VoltageInputPanel(PanelContext{selection, ports, prompt, nullptr});
    panel->setAttribute(Qt::WA_DontShowOnScreen);
    panel->open();
    panel->findChild<QPushButton *>(QStringLiteral("Command_Get_Data"))->click();
    QMetaObject::invokeMethod(panel->findChild<QTimer *>(QStringLiteral("Timer")), "timeout");
    settle(); // the poll has left: its answer time runs
    QTimer &line = *panel->findChild<QTimer *>(QStringLiteral("LineTimer"));
    QVERIFY(line.isActive());
    const microseconds answerTime = milliseconds(line.interval());
    const SimClock::Time left = bus.clock().now();

    // The reply's bytes as they come, for as long as the answer time lasts; then it is over.
    while (line.isActive()) {
        const std::optional<SimClock::Time> next = ports.last->deliveries().nextIn();
        if (!next || bus.clock().now() + *next - left >= answerTime) {
            line.stop();
            QMetaObject::invokeMethod(&line, "timeout");
            break;
        }
        bus.advanceClock(*next);
        settle();
    }
    settle();
    const QString shown = panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch0"))->text();
    QCOMPARE(!shown.isEmpty(), read);
    delete panel;
}

QTEST_MAIN(TestSlowModuleBus)
#include "test_slowmodule_bus.moc"
