// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/counterpanel.h"
#include "panels/analog_in/frequencypanel.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "tests/e2e/busfixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

QString textOf(const QWidget *panel, const QString &box)
{
    return panel->findChild<QLineEdit *>(box)->text();
}

constexpr int Generous = 20000; // ms: a loaded machine, not a measure

// One module at 1200 baud on a line that takes its real time, and a panel reading it.
struct RealTimeLine {
    RealTimeLine(int model, quint8 address)
        : module(bus.addModule(model, address, 1200))
        , selection{1, address, 1200}
    {
    }
    template<typename Panel>
    Panel *open(const char *toggle)
    {
        auto *panel = new Panel(PanelContext{selection, ports, prompt, nullptr});
        panel->open();
        panel->template findChild<QPushButton *>(QString::fromLatin1(toggle))->click();
        return panel;
    }

    VirtualBus bus{LineTiming::RealTime};
    VirtualBusPortFactory ports{bus};
    FakePrompt prompt;
    SimModule *module;
    const ModuleSelection selection;
};

} // namespace

// The frequency, counter and analog output panels against simulated modules: from the
// search to what the module holds.
class TestCounterOutputBus : public QObject
{
    Q_OBJECT

private slots:
    void frequenciesShowTheModule()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2961, 17, 19200);
        const QList<quint16> hertz{0, 500, 999, 1000, 12345, 65535, 7};
        for (int n = 0; n < hertz.size(); ++n)
            module->setInputRegister(n, hertz.at(n));
        PanelBase *panel = f.openPanelOf(17);
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("QLIX2961RM(Modbus协议)"));
        press(panel, "Command_Data_Read");
        tick(panel);
        const QStringList shown{".0000 KHz", ".5000 KHz", ".9990 KHz", "1.0000 KHz", "12.3450 KHz", "65.5350 KHz",
                                ".0070 KHz"};
        for (int n = 0; n < hertz.size(); ++n)
            QCOMPARE(textOf(panel, QStringLiteral("Text_Ch%1").arg(n)), shown.at(n));

        module->setInputRegister(3, 2500);
        tick(panel);
        QCOMPARE(textOf(panel, "Text_Ch3"), QStringLiteral("2.5000 KHz"));
        panel->close();
    }

    void clearZeroesTheCount()
    {
        BusFixture f;
        f.bus.freezeClock(); // a cleared counter stays at 0
        SimModule *module = f.bus.addModule(2974, 30, 9600);
        for (int n = 0; n < 9; ++n)
            QVERIFY(module->setHoldingRegister(8 + n, quint16(100 * (n + 1))));
        PanelBase *panel = f.openPanelOf(30);
        QVERIFY(panel);
        press(panel, "Command_Get_Data");
        tick(panel);
        QCOMPARE(textOf(panel, "Text_Ch0"), QStringLiteral("00100"));
        QCOMPARE(textOf(panel, "Text_Ch8"), QStringLiteral("00900"));

        press(panel, "Command_Clear_Ch8");
        QCOMPARE(module->holdingRegister(16), std::optional<quint16>(0));
        QCOMPARE(module->holdingRegister(8), std::optional<quint16>(100));
        QCOMPARE(textOf(panel, "Text_Ch8"), QStringLiteral("00900")); // until the next reading
        tick(panel);
        QCOMPARE(textOf(panel, "Text_Ch8"), QStringLiteral("00000"));
        QCOMPARE(textOf(panel, "Text_Ch0"), QStringLiteral("00100"));

        // Stopped, a clear still reaches the module; the next reading shows it.
        press(panel, "Command_Get_Data");
        press(panel, "Command_Clear_Ch0");
        QCOMPARE(module->holdingRegister(8), std::optional<quint16>(0));
        press(panel, "Command_Get_Data");
        tick(panel);
        QCOMPARE(textOf(panel, "Text_Ch0"), QStringLiteral("00000"));
        panel->close();
    }

    void outputValueAndRangeReachTheModule()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2533, 44, 4800);
        PanelBase *panel = f.openPanelOf(44);
        QVERIFY(panel);
        replyArrives(); // of the range read-back
        // The module's own ranges, read back as the panel opened.
        const auto range = [&](int channel) {
            return panel->findChild<QComboBox *>(QStringLiteral("Combo_ch%1").arg(channel + 1));
        };
        const auto ranges = [&] {
            QStringList texts;
            for (int c = 0; c < 4; ++c)
                texts << range(c)->currentText();
            return texts;
        };
        QCOMPARE(ranges(), (QStringList{"0～+5V", "0～+10V", "4～20mA", "±10V"}));

        panel->findChild<QLineEdit *>("Text_Ch2")->setText(QStringLiteral("7FFF"));
        press(panel, "Command_Ch1");
        QCOMPARE(module->holdingRegister(21), std::optional<quint16>(0x7FFF));
        QCOMPARE(module->holdingRegister(20), std::optional<quint16>(0));

        range(2)->setCurrentText(QStringLiteral("±5V"));
        press(panel, "Command_Config3");
        QCOMPARE(module->holdingRegister(18), std::optional<quint16>(2));

        // A text that is none of the ranges changes nothing in the module.
        range(0)->setCurrentText(QStringLiteral("0~+10V"));
        press(panel, "Command_Config1");
        QCOMPARE(f.prompt.errors.size(), 1);
        QCOMPARE(module->holdingRegister(16), std::optional<quint16>(0));

        QPointer<PanelBase> closing(panel);
        panel->findChild<QPushButton *>("Command_Exit")->click();
        QTRY_VERIFY(closing.isNull());

        // Opened again, the panel reads the range that was set.
        f.button("Command_Test")->click();
        panel = f.window.openPanel();
        QVERIFY(panel);
        replyArrives();
        QCOMPARE(ranges(), (QStringList{"0～+5V", "0～+10V", "±5V", "±10V"}));
        panel->close();
    }

    // On a line that takes its real time, at 1200 baud a poll and its reply outlast the
    // 200 ms period; readings appear all the same and follow the module.
    void frequenciesAt1200OnARealTimeLine()
    {
        RealTimeLine line(2961, 3);
        SimModule *module = line.module;
        for (int n = 0; n < 7; ++n)
            module->setInputRegister(n, 500);
        auto *panel = line.open<FrequencyPanel>("Command_Data_Read");

        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel, "Text_Ch6"), QStringLiteral(".5000 KHz"), Generous);
        module->setInputRegister(6, 12345);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(panel, "Text_Ch6"), QStringLiteral("12.3450 KHz"), Generous);
        QCOMPARE(textOf(panel, "Text_Ch0"), QStringLiteral(".5000 KHz"));
        delete panel;
    }

    // Clears pressed while reading on a real-time line at 1200 baud: each write goes out after
    // the poll's reply, and the next poll waits for the write's echo. No frame meets another
    // on the line, and every clear reaches the module.
    void clearsWhileReadingNeverCollide()
    {
        RealTimeLine line(2974, 4);
        SimModule *module = line.module;
        QSignalSpy collisions(&line.bus, &VirtualBus::collided);
        auto *panel = line.open<CounterPanel>("Command_Get_Data");

        for (int press = 0; press < 4; ++press) {
            QVERIFY(module->setHoldingRegister(8, 1000));
            QTRY_COMPARE_WITH_TIMEOUT(textOf(panel, "Text_Ch0"), QStringLiteral("01000"), Generous);
            panel->findChild<QPushButton *>("Command_Clear_Ch0")->click();
            QTRY_COMPARE_WITH_TIMEOUT(textOf(panel, "Text_Ch0"), QStringLiteral("00000"), Generous);
        }
        QCOMPARE(collisions.size(), 0);
        QVERIFY(line.prompt.errors.isEmpty());
        delete panel;
    }
};

QTEST_MAIN(TestCounterOutputBus)
#include "test_counter_output_bus.moc"
