// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/circleindicator.h"
#include "panels/frame/panelbase.h"
#include "tests/e2e/busfixture.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject
{
public:
    // The window and everything in it.
    void watch(QWidget &window)
    {
        window.installEventFilter(this);
        for (QWidget *widget : window.findChildren<QWidget *>())
            widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted << watched->objectName();
        return QObject::eventFilter(watched, event);
    }
    QStringList painted;
};

} // namespace

// From the search to a module's panel and back, on a line of simulated modules.
class TestPanelsBus : public QObject
{
    Q_OBJECT

private slots:
    void digitalInputsShowTheModule()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2117, 21, 4800);
        for (int n = 0; n < 16; ++n)
            module->setDiscreteInput(n, n % 3 == 0);
        PanelBase *panel = f.openPanelOf(21);
        QVERIFY(panel);
        panel->findChild<QPushButton *>("Command_Data_Read")->click();
        tick(panel);
        for (int n = 0; n < 16; ++n) {
            auto *circle = panel->findChild<CircleIndicator *>(QStringLiteral("Shape_DI%1").arg(n));
            QCOMPARE(circle->fillColor(), n % 3 == 0 ? Red : Green);
        }
        // A reply repaints the one circle whose input changed, not the other fifteen, nor the
        // frame and the window behind it.
        QCoreApplication::processEvents(); // every circle painted once
        PaintCounter paints;
        paints.watch(*panel);
        module->setDiscreteInput(1, true);
        tick(panel);
        QCoreApplication::processEvents();
        QCOMPARE(panel->findChild<CircleIndicator *>("Shape_DI1")->fillColor(), Red);
        QCOMPARE(paints.painted, QStringList{QStringLiteral("Shape_DI1")});
        panel->close();
    }

    // A module switched off while its panel reads: the circles keep what they showed, and
    // the line status, asked for as --status does, turns red and says since when.
    void aSilentModuleShowsOnTheStatusLine()
    {
        BusFixture f;
        f.window.showPanelStatus(true);
        SimModule *module = f.bus.addModule(2117, 21, 9600);
        PanelBase *panel = f.openPanelOf(21);
        QVERIFY(panel);
        auto *status = panel->findChild<QLabel *>(QStringLiteral("Label_Status"));
        QVERIFY(status && status->isVisible());
        panel->findChild<QPushButton *>("Command_Data_Read")->click();
        QTRY_VERIFY(status->text().startsWith(QStringLiteral("应答 2 · 无应答 0 · 错误 0")));
        module->setPowered(false);
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("无应答 ")), 30000);
        QVERIFY2(status->text().contains(QStringLiteral("，读数为 ")), qPrintable(status->text()));
        QCOMPARE(status->palette().color(QPalette::WindowText), Red);
        module->setPowered(true);
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("应答 ")), 30000);
        QVERIFY(status->palette().color(QPalette::WindowText) != Red);
        panel->close();
    }

    // A reading that stands still repaints nothing: no box given its text again, no circle
    // its colour.
    void aReplyThatChangesNothingRepaintsNothing_data()
    {
        QTest::addColumn<int>("model");
        for (int model : {2117, 2371, 2412, 2418, 2424, 2427, 2961, 2974})
            QTest::addRow("%d", model) << model;
    }

    void aReplyThatChangesNothingRepaintsNothing()
    {
        QFETCH(int, model);
        BusFixture f;
        f.bus.addModule(model, 1, 9600);
        f.bus.freezeClock(); // the inputs stand still
        PanelBase *panel = f.openPanelOf(1);
        QVERIFY(panel);
        auto *toggle = panel->findChild<QPushButton *>(panel->model().readingToggle);
        toggle->click();
        toggle->setFocus(); // no text cursor blinking meanwhile
        tick(panel);
        tick(panel); // after the panels' reads at loading, of ranges or types
        QCoreApplication::processEvents(); // the first readings painted
        PaintCounter paints;
        paints.watch(*panel);
        tick(panel);
        tick(panel);
        QCoreApplication::processEvents();
        QCOMPARE(paints.painted, QStringList());
        panel->close();
    }

    void outputPressSwitchesTheCoil()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2246, 5, 9600);
        PanelBase *panel = f.openPanelOf(5);
        QVERIFY(panel);
        press(panel, "Command_DO12");
        QVERIFY(module->coil(12));
        QVERIFY(!module->coil(11));
        press(panel, "Command_DO12"); // once the echo of the first press has had its time
        QVERIFY(!module->coil(12));
        panel->close();
    }

    void newAddressAndRateAfterRepower()
    {
        BusFixture f;
        SimModule *module = f.bus.addModule(2117, 2, 9600);
        PanelBase *panel = f.openPanelOf(2);
        QVERIFY(panel);

        // The rate first, keeping the panel open; then the address, closing it.
        panel->findChild<QComboBox *>("Combo2")->setCurrentText("19200");
        f.prompt.answer = false;
        panel->findChild<QPushButton *>("Command1")->click();
        QTRY_COMPARE(f.prompt.questions.size(), 1); // the notice comes once the write is done with
        QPointer<PanelBase> guard(panel);
        QVERIFY(guard);
        panel->findChild<QComboBox *>("Combo1")->setCurrentText("33");
        f.prompt.answer = true;
        press(panel, "Command2");
        QTRY_VERIFY(guard.isNull()); // the write has left the port and had its time: the panel closes
        QCOMPARE(f.prompt.questions.count(QStringLiteral("请给设备重新上电使配置有效！")), 2);

        // Nothing changes until the module is powered off and on.
        QCOMPARE(module->address(), quint8(2));
        f.search();
        QCOMPARE(f.listed().size(), 1);
        QCOMPARE(f.listed().first().address, QStringLiteral("2"));

        module->repower();
        f.search();
        const auto rows = f.listed();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().model, QStringLiteral("QLIX- 2 1 1 7R"));
        QCOMPARE(rows.first().address, QStringLiteral("33"));
        QCOMPARE(rows.first().rate, QStringLiteral("19200"));
    }
};

QTEST_MAIN(TestPanelsBus)
#include "test_panels_bus.moc"
