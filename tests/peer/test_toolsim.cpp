// SPDX-License-Identifier: GPL-3.0-or-later
// The tool itself on a real serial port against qlix-2800r-sim: port 1 is given the
// pseudo-terminal the server prints, as `qlix-2800r --device 1=PTY` does; a search lists
// the simulated modules and the panel of one of them reads its inputs through the port.

#include "link/commport.h"
#include "link/serialportfactory.h"
#include "kit/circleindicator.h"
#include "panels/frame/panelbase.h"
#include "search/mainwindow.h"
#include "search/resultsgrid.h"
#include "tests/support/childprocess.h"
#include "tests/support/fakeprompt.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int IoTimeoutMs = int(std::chrono::milliseconds(30s).count()); // a hung peer, not a measure

// The tool's factory, keeping the last port it made so that a test can watch its events.
class WatchedSerialFactory : public PortFactory
{
public:
    explicit WatchedSerialFactory(PortMap::ExplicitDevices devices)
        : inner_(std::move(devices))
    {
    }
    std::unique_ptr<CommPort> create() const override
    {
        auto port = inner_.create();
        last = port.get();
        return port;
    }
    QStringList portDescriptions() const override { return inner_.portDescriptions(); }

    mutable CommPort *last = nullptr;

private:
    SerialPortFactory inner_;
};

// One tick of the window's timer, driven, and the reply it brings, waited for.
bool tickAndAwaitReply(QTimer &timer, CommPort &port)
{
    QSignalSpy received(&port, &CommPort::onComm);
    QMetaObject::invokeMethod(&timer, "timeout");
    return received.wait(IoTimeoutMs);
}

} // namespace

class TestToolSim : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (server)
            stopProcess(*server);
        server.reset();
    }

    void searchesAndTestsTheSimulatedModules()
    {
        server = std::make_unique<QProcess>();
        server->start(QStringLiteral(QLIX_SIM_PATH), {"--module", "2117:1:9600", "--module", "2246:2:9600"});
        QVERIFY(server->waitForStarted());
        const QString pty = firstLine(*server);
        QVERIFY2(pty.startsWith(QLatin1String("/dev/")), qPrintable(pty));

        WatchedSerialFactory ports({{1, pty}});
        FakePrompt prompt;
        MainWindow window(ports, prompt);
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(window.findChild<QComboBox *>("Combo_Comm")->itemData(0, Qt::ToolTipRole).toString().contains(pty));

        // Open at 9600, search; the window's own timer is driven here tick by tick.
        window.findChild<QPushButton *>("Command_Open")->click();
        QVERIFY2(window.port().portOpen(), qPrintable(prompt.errors.join('\n')));
        window.findChild<QPushButton *>("Command_Type")->click();
        auto *timer = window.findChild<QTimer *>("Timer");
        QVERIFY(timer->isActive());
        timer->stop();
        for (int address = 1; address <= 2; ++address)
            QVERIFY2(tickAndAwaitReply(*timer, window.port()), qPrintable(prompt.errors.join('\n')));
        window.findChild<QPushButton *>("Command_Stop")->click(); // pause and test what is listed
        QVERIFY(!window.port().portOpen());

        const auto *grid = window.findChild<ResultsGrid *>("MSFlexGrid");
        QCOMPARE(grid->text(1, 1), QStringLiteral("QLIX- 2 1 1 7R"));
        QCOMPARE(grid->text(1, 2), QStringLiteral("1"));
        QCOMPARE(grid->text(1, 3), QStringLiteral("9600"));
        QCOMPARE(grid->text(2, 1), QStringLiteral("QLIX- 2 2 4 6R"));
        QCOMPARE(grid->text(2, 2), QStringLiteral("2"));

        // The panel of the 2117 opens port 1 itself and reads the module's sixteen inputs.
        window.pickRow(1);
        window.findChild<QPushButton *>("Command_Test")->click();
        PanelBase *panel = window.openPanel();
        QVERIFY(panel);
        CommPort *panelPort = ports.last;
        QVERIFY(panelPort != &window.port());
        panel->findChild<QPushButton *>("Command_Data_Read")->click();
        QVERIFY2(panelPort->portOpen(), qPrintable(prompt.errors.join('\n')));
        auto *poll = panel->findChild<QTimer *>("Timer");
        poll->stop();
        QVERIFY2(tickAndAwaitReply(*poll, *panelPort), qPrintable(prompt.errors.join('\n')));
        const QColor red(255, 0, 0);
        const QColor green(0, 255, 0);
        for (int n = 0; n < 16; ++n) {
            const QColor shown = panel->findChild<CircleIndicator *>(QStringLiteral("Shape_DI%1").arg(n))->fillColor();
            QVERIFY2(shown == red || shown == green, qPrintable(shown.name()));
        }

        panel->findChild<QPushButton *>("Command_Exit")->click();
        QVERIFY(!panelPort->portOpen());
        QVERIFY(prompt.errors.isEmpty());
    }

private:
    std::unique_ptr<QProcess> server;
};

QTEST_MAIN(TestToolSim)
#include "test_toolsim.moc"
