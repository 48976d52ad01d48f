// SPDX-License-Identifier: GPL-3.0-or-later
// A panel on the real serial port against an independent Modbus server: a write counts as
// done only when the module's echo comes back. With the far side of the line frozen while
// the panel reads, the polls and the write reach nobody, and the panel says the module did
// not confirm the write instead of asking for the re-power.

#include "tests/peer/peerline.h"
#include "tests/support/fakeprompt.h"

#include "link/serialportfactory.h"
#include "panels/digital/digitalinputpanel.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelcontext.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int DeadlineMs = int(std::chrono::milliseconds(PeerLine::Deadline).count()); // a hung peer, not a measure
const QString Repower = QStringLiteral("请给设备重新上电使配置有效！");
const QString NotConfirmed = QStringLiteral("地址 1 的模块没有确认新地址，配置可能未生效");

} // namespace

class TestConfirmedWrites : public QObject
{
    Q_OBJECT

private slots:
    void writeConfirmedOnlyByItsEcho();
};

void TestConfirmedWrites::writeConfirmedOnlyByItsEcho()
{
    PeerLine line;
    QVERIFY2(line.open(), qPrintable(line.error()));
    QVERIFY2(line.startPeer(QStringLiteral("modbus_peer.py"), {line.peerDevice()}), qPrintable(line.error()));

    SerialPortFactory ports({{1, line.toolDevice()}});
    FakePrompt prompt;
    prompt.answer = false; // Cancel keeps the panel
    const ModuleSelection selection;
    QPointer<DigitalInputPanel> panel = new DigitalInputPanel(PanelContext{selection, ports, prompt, nullptr});
    panel->open();
    const auto click = [&](const char *name) { panel->findChild<QPushButton *>(QLatin1String(name))->click(); };

    // The line works: the module echoes the address write, and only then is the re-power asked.
    click("Command2");
    QTRY_COMPARE_WITH_TIMEOUT(prompt.questions, QStringList{Repower}, DeadlineMs);
    QVERIFY2(prompt.errors.isEmpty(), qPrintable(prompt.errors.join(u'\n')));

    // Reading, and the far side stops taking bytes: what goes out meanwhile reaches nobody.
    click("Command_Data_Read");
    line.stall();
    click("Command2");
    QTRY_COMPARE_WITH_TIMEOUT(prompt.errors, QStringList{NotConfirmed}, DeadlineMs);
    QCOMPARE(prompt.questions, QStringList{Repower});
    line.resume();

    delete panel.data();
}

QTEST_MAIN(TestConfirmedWrites)
#include "test_confirmedwrites.moc"
