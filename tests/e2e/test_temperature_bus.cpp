// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/analog_in/rtdpanel.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"
#include "tests/e2e/busfixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");

QString textOf(const PanelBase &panel, const QString &box)
{
    return panel.findChild<QLineEdit *>(box)->text();
}

} // namespace

// The thermocouple and RTD panels against simulated modules, from the search on.
class TestTemperatureBus : public QObject
{
    Q_OBJECT

private:
    static constexpr quint8 ThermocoupleAddress = 8;
    static constexpr quint8 RtdAddress = 9;

    // Two temperature modules at 9600, found by the search; the row listing address is
    // clicked and its panel opened.
    static PanelBase *openPanelOf(BusFixture &f, quint8 address)
    {
        const auto rows = f.listed();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).address == QString::number(address)) {
                f.window.pickRow(i + 1);
                f.button("Command_Test")->click();
                replyArrives(); // of the load-time read
                return f.window.openPanel();
            }
        }
        return nullptr;
    }

    static void addModules(BusFixture &f)
    {
        f.bus.addModule(2424, ThermocoupleAddress, 9600);
        f.bus.addModule(2427, RtdAddress, 9600);
        f.search();
    }

    static void startReading(PanelBase *panel)
    {
        panel->findChild<QPushButton *>("Command_Get_Data")->click();
        tick(panel);
    }

private slots:
    void searchFindsBoth()
    {
        BusFixture f;
        addModules(f);
        QCOMPARE(f.listed(), (QList<BusFixture::Row>{{"1", "QLIX- 2 4 2 4R", "8", "9600"},
                                                     {"2", "QLIX- 2 4 2 7R", "9", "9600"}}));
    }

    // The types the module holds show at load; readings appear, an open thermocouple as the
    // marker; a type written goes into the module's register.
    void thermocoupleModule()
    {
        BusFixture f;
        addModules(f);
        SimModule *module = f.bus.moduleOfModel(2424);
        const QList<quint16> codes{0x16, 0x33, 0x14, 0x30, 0x11, 0x36, 0x32, 0x15};
        for (int n = 0; n < 8; ++n)
            QVERIFY(module->setHoldingRegister(16 + n, codes.at(n)));
        module->setInputRegister(0, 253);
        module->setInputRegister(7, 0xFFFF); // an open thermocouple
        module->setInputRegister(8, 245);
        PanelBase *panel = openPanelOf(f, ThermocoupleAddress);
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("QLIX2424RM(Modbus协议)"));
        // The type boxes of channels 0 … 7.
        const QStringList typeBoxes{"Combo1", "Combo3", "Combo5", "Combo7", "Combo2", "Combo4", "Combo6", "Combo8"};
        const QStringList types{"B型热偶+温补", "E型热偶", "R型热偶+温补", "J型热偶",
                                "K型热偶+温补", "B型热偶", "T型热偶", "S型热偶+温补"};
        for (int n = 0; n < 8; ++n)
            QCOMPARE(panel->findChild<QComboBox *>(typeBoxes.at(n))->currentText(), types.at(n));

        startReading(panel);
        QCOMPARE(textOf(*panel, "Text_Ch0"), QStringLiteral("025.3℃"));
        QCOMPARE(textOf(*panel, "Text_Ch7"), QStringLiteral("8888.8℃"));
        QCOMPARE(textOf(*panel, "Text_Temp"), QStringLiteral("024.5℃"));
        for (int n = 1; n < 7; ++n)
            QVERIFY(textOf(*panel, QStringLiteral("Text_Ch%1").arg(n)).endsWith(QStringLiteral("℃")));
        module->setInputRegister(0, 1001);
        tick(panel);
        QCOMPARE(textOf(*panel, "Text_Ch0"), QStringLiteral("100.1℃"));

        panel->findChild<QComboBox *>("Combo4")->setCurrentText(QStringLiteral("K型热偶"));
        press(panel, "Command4");
        QCOMPARE(module->holdingRegister(21), std::optional<quint16>(0x31));
        QVERIFY(f.prompt.questions.isEmpty());
        tick(panel);
        module->setInputRegister(0, 1002);
        tick(panel);
        QCOMPARE(textOf(*panel, "Text_Ch0"), QStringLiteral("100.2℃"));
        panel->close();
    }

    // Readings of both signs; the sensor type ends with the re-power notice and is in force
    // once the module has been powered off and on.
    void rtdModule()
    {
        BusFixture f;
        addModules(f);
        SimModule *module = f.bus.moduleOfModel(2427);
        module->setInputRegister(0, 253);
        module->setInputRegister(1, 32885);
        QPointer<PanelBase> panel = openPanelOf(f, RtdAddress);
        QVERIFY(panel);
        startReading(panel);
        QCOMPARE(textOf(*panel, "Text_Ch0"), QStringLiteral("+025.3 ℃"));
        QCOMPARE(textOf(*panel, "Text_Ch1"), QStringLiteral("-012.3 ℃"));

        panel->findChild<QComboBox *>("Combo_Rang_Config")->setCurrentText(QStringLiteral("Cu50"));
        panel->findChild<QPushButton *>("Command_Ran_Config")->click();
        QTRY_VERIFY(panel.isNull());
        QCOMPARE(f.prompt.questions, QStringList{Repower});
        QCOMPARE(module->sensorType(), std::optional<quint16>(0x4000));
        QCOMPARE(module->pending().sensorType, std::optional<quint16>(0x4100));
        module->repower();
        QCOMPARE(module->sensorType(), std::optional<quint16>(0x4100));
    }

    // On a line in real time at 1200 baud a reading outlasts a tick; polls wait for their
    // replies, and readings appear.
    void rtdReadingsAtSlowestRate()
    {
        VirtualBus bus(LineTiming::RealTime);
        SimModule *module = bus.addModule(2427, 3, 1200);
        module->setInputRegister(0, 253);
        module->setInputRegister(7, 32885);
        VirtualBusPortFactory ports(bus);
        FakePrompt prompt;
        const ModuleSelection selection{1, 3, 1200};
        auto *panel = new RtdPanel(PanelContext{selection, ports, prompt, nullptr});
        QPointer<PanelBase> guard(panel);
        panel->open();
        panel->findChild<QPushButton *>("Command_Get_Data")->click();

        QTRY_COMPARE_WITH_TIMEOUT(textOf(*panel, "Text_Ch0"), QStringLiteral("+025.3 ℃"), 20000);
        QCOMPARE(textOf(*panel, "Text_Ch7"), QStringLiteral("-012.3 ℃"));
        module->setInputRegister(0, 8500);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(*panel, "Text_Ch0"), QStringLiteral("+850.0 ℃"), 20000);
        QVERIFY(prompt.errors.isEmpty());
        delete guard.data();
    }
};

QTEST_MAIN(TestTemperatureBus)
#include "test_temperature_bus.moc"
