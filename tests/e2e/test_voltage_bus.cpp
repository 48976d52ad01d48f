// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"
#include "sim/inputsignals.h"
#include "tests/e2e/busfixture.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The module's range codes: the text the panel should show and the span in volts.
struct Range {
    QString text;
    double low, high;
};
const QHash<quint16, Range> Ranges{
    {0x20, {QStringLiteral("0～+5V"), 0, 5}},
    {0x21, {QStringLiteral("0～+10V"), 0, 10}},
    {0x22, {QStringLiteral("±5V"), -5, 5}},
    {0x23, {QStringLiteral("±10V"), -10, 10}},
};

const QRegularExpression Volts(QStringLiteral("^-?\\d\\d\\.\\d{4}V$"));

QLineEdit *readingBox(const QWidget *panel, int channel)
{
    return panel->findChild<QLineEdit *>(QStringLiteral("Text_Ch%1").arg(channel));
}

QComboBox *rangeBox(const QWidget *panel, int channel)
{
    return panel->findChild<QComboBox *>(QStringLiteral("Combo%1").arg(channel));
}

double voltsShown(const QWidget *panel, int channel)
{
    QString text = readingBox(panel, channel)->text();
    text.chop(1);
    return text.toDouble();
}

} // namespace

// The voltage input modules from the search to their panels, on a line of simulated modules.
class TestVoltageBus : public QObject
{
    Q_OBJECT

private slots:
    void searchListsBothModules()
    {
        BusFixture f;
        f.bus.addModule(2412, 6, 9600);
        f.bus.addModule(2418, 7, 1200);
        f.search();
        const QList<BusFixture::Row> expected{
            {"1", "QLIX- 2 4 1 2R", "6", "9600"},
            {"2", "QLIX- 2 4 1 8R", "7", "1200"},
        };
        QCOMPARE(f.listed(), expected);
    }

    void readingsOfTheSharedRange()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2412, 6, 9600);
        const QList<quint16> pinned{0, 13107, 32768, 65535};
        for (int i = 0; i < pinned.size(); ++i)
            module->setInputRegister(i, pinned.at(i));
        PanelBase *panel = f.openPanelOf(6);
        QVERIFY(panel);
        QCOMPARE(panel->model().code, QStringLiteral("2412"));
        panel->findChild<QPushButton *>("Command_Get_Data")->click();
        tick(panel);
        const QStringList shown{"00.0000V", "01.0000V", "02.5000V", "05.0000V"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readingBox(panel, i)->text(), shown.at(i));
        for (int i = 4; i < 8; ++i) // the moving channels
            QVERIFY2(Volts.match(readingBox(panel, i)->text()).hasMatch(), qPrintable(readingBox(panel, i)->text()));

        panel->findChild<QComboBox *>("Combo_Rang_Select")->setCurrentText(QStringLiteral("±10V"));
        tick(panel);
        QCOMPARE(readingBox(panel, 0)->text(), QStringLiteral("-10.0000V"));
        QCOMPARE(readingBox(panel, 3)->text(), QStringLiteral("10.0000V"));
        panel->close();
    }

    // The panel's scaling against the simulated sensors' volts, channel by channel in the
    // ranges the module keeps and after one of them is rewritten.
    void rangesReadAtOpenAndWritten()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2418, 7, 1200);
        f.bus.freezeClock();
        PanelBase *panel = f.openPanelOf(7);
        QVERIFY(panel);
        QCOMPARE(panel->model().code, QStringLiteral("2418"));
        replyArrives();
        for (int i = 0; i < 8; ++i)
            QCOMPARE(rangeBox(panel, i)->currentText(), Ranges.value(*module->holdingRegister(16 + i)).text);

        panel->findChild<QPushButton *>("Command_Get_Data")->click();
        tick(panel);
        // The sensor's volts, held at the ends of the channel's range; within a step and
        // the last place shown (the bipolar ranges' top is a step short).
        const auto expectSensorVolts = [&] {
            for (int i = 0; i < 8; ++i) {
                const Range range = Ranges.value(*module->holdingRegister(16 + i));
                const double volts = std::clamp(InputSignals::volts(i, f.bus.clock().now()), range.low, range.high);
                const QString shown = readingBox(panel, i)->text();
                QVERIFY2(qAbs(voltsShown(panel, i) - volts) < 0.0005,
                         qPrintable(QStringLiteral("channel %1: %2 for %3 V").arg(i).arg(shown).arg(volts)));
            }
        };
        expectSensorVolts();

        QCOMPARE(*module->holdingRegister(18), quint16(0x20));
        rangeBox(panel, 2)->setCurrentText(QStringLiteral("±10V"));
        panel->findChild<QPushButton *>("Command3")->click();
        QTRY_COMPARE(*module->holdingRegister(18), quint16(0x23));
        QCOMPARE(*module->holdingRegister(17), quint16(0x21));
        QVERIFY(f.prompt.errors.isEmpty());
        replyArrives(); // the port says the write's bytes have left: the line is free to poll
        tick(panel);
        expectSensorVolts();
        panel->close();
    }

    void readingsAppearAt1200BaudInRealTime_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("shown");
        // Channel 0 pinned at 13107: 1 V on the shared range's "0～5V", and on the per-channel
        // module's "0～+10V" (its channel 0 range) 13107 / 65535 × 10 V.
        QTest::newRow("2412") << 2412 << "01.0000V";
        QTest::newRow("2418") << 2418 << "02.0000V";
    }

    // On a line as slow as a real one, where a reply takes longer than the panel's period.
    void readingsAppearAt1200BaudInRealTime()
    {
        QFETCH(int, model);
        QFETCH(QString, shown);
        VirtualBus bus(LineTiming::RealTime);
        VirtualBusPortFactory ports(bus);
        FakePrompt prompt;
        const ModuleSelection selection{1, 6, 1200};
        bus.addModule(model, 6, 1200)->setInputRegister(0, 13107);
        PanelBase *panel = PanelTable::create(model, PanelContext{selection, ports, prompt, nullptr});
        QVERIFY(panel);
        panel->open();
        panel->findChild<QPushButton *>("Command_Get_Data")->click();

        QSignalSpy changed(readingBox(panel, 0), &QLineEdit::textChanged);
        QVERIFY(changed.wait(20000));
        QCOMPARE(readingBox(panel, 0)->text(), shown);
        QVERIFY(prompt.errors.isEmpty());
        delete panel;
    }
};

QTEST_MAIN(TestVoltageBus)
#include "test_voltage_bus.moc"
