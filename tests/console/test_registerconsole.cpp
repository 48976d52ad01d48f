// SPDX-License-Identifier: GPL-3.0-or-later
// The register console against the simulated modules on the virtual bus: every function
// they serve, their exceptions, a broadcast; the ports other windows hold; the entry that
// opens it; the requests of this run; refusals before anything is sent; the loop on the
// half-duplex line.

#include "app/toolentries.h"
#include "console/consolelauncher.h"
#include "link/linetime.h"
#include "link/networklines.h"
#include "tests/console/consolefixture.h"
#include "tests/e2e/busfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/fakecommport.h"
#include "tests/support/screens.h"
#include "tests/support/windowkeys.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace std::chrono;

namespace {

// A console beside the main window of a bus fixture, on its bus.
struct ConsoleOnBus : BusFixture {
    // The base fixture is built before the members and destroyed after them, so the ports and the
    // prompt outlive the console that uses them.
    RegisterConsole console{ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600")};
    // Has to stay below the console, as members are initialised in the order they are declared.
    ConsoleDriver drive{console};
};

} // namespace

class TestRegisterConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useToolFont(); }

    // Inputs pinned as a module reports them: discrete input k is 1 where k % 3 == 0, input
    // register n holds 1000 + n; the identification block is the model text.
    void readsWhatTheModuleHolds_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("table");
        // Addresses 2 to 6 are read, and of these 3 and 6 divide by 3, hence 0 1 0 0 1.
        QTest::newRow("02 inputs") << 2117 << 2 << 2 << 5 << tableRows(2, {0, 1, 0, 0, 1});
        QTest::newRow("03 model text") << 2117 << 3 << 0 << 5 << tableRows(0, {0x514C, 0x4958, 0x2D32, 0x3131, 0x3752});
        QTest::newRow("04 input registers") << 2412 << 4 << 5 << 3 << tableRows(5, {1005, 1006, 1007});
    }

    void readsWhatTheModuleHolds()
    {
        QFETCH(int, model);
        QFETCH(int, function);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, table);
        ConsoleOnBus f;
        SimModule *module = f.bus.addModule(model, 7, 9600);
        // Sixteen inputs of each kind cover the addresses the rows read from them, 7 being the
        // highest.
        for (int k = 0; k < 16; ++k) {
            module->setDiscreteInput(k, k % 3 == 0);
            module->setInputRegister(k, quint16(1000 + k));
        }
        // Has to exist before the request goes out, or the frames compared below would be missed.
        TapRecord tap;
        f.drive.type(QStringLiteral("7"), quint8(function), QString::number(first), QString::number(count));
        QVERIFY(f.drive.send());
        QCOMPARE(f.drive.table(), table);
        // Just the start is compared, because the time taken differs from run to run.
        QVERIFY2(f.drive.outcome().startsWith(QStringLiteral("应答正确")), qPrintable(f.drive.outcome()));
        // The bytes both ways, as the traffic monitor lists them too.
        const QByteArray request = withCrc(QByteArray::fromHex(QStringLiteral("07 %1 %2 %3")
                                                                   .arg(function, 2, 16, QLatin1Char('0'))
                                                                   .arg(first, 4, 16, QLatin1Char('0'))
                                                                   .arg(count, 4, 16, QLatin1Char('0'))
                                                                   .toLatin1()));
        // In the first row the request is 07 02 00 02 00 05 and its two CRC bytes; the window
        // shows them as upper-case pairs with blanks between.
        QCOMPARE(f.drive.sent(), QString::fromLatin1(request.toHex(' ').toUpper()));
        // One request and one reply, nothing repeated. The check also guards the two lookups by
        // index that follow.
        QCOMPARE(tap.frames.size(), 2);
        QCOMPARE(tap.frames.at(0).bytes, request);
        QCOMPARE(tap.frames.at(1).verdict, TrafficFrame::Verdict::CrcCorrect);
        QCOMPARE(f.drive.received(), QString::fromLatin1(tap.frames.at(1).bytes.toHex(' ').toUpper()));
        // The port is left for the other windows once the line is free.
        QTRY_VERIFY(!f.console.line().port().portOpen());
    }

    void writesChangeTheModule()
    {
        ConsoleOnBus f;
        // Two modules at different addresses, so each write has to reach the right one.
        SimModule *outputs = f.bus.addModule(2238, 1, 9600);
        SimModule *analog = f.bus.addModule(2533, 2, 9600);

        // The count is left empty, since a single write has one item by nature.
        f.drive.type(QStringLiteral("1"), 5, QStringLiteral("3"), {}, QStringLiteral("1"));
        QVERIFY(f.drive.send());
        // Twelve characters reach up to the word before the measured time, which can't be compared
        // exactly.
        QCOMPARE(f.drive.outcome().left(12), QStringLiteral("写入成功，回显正确，用时"));
        // Looks into the module itself: a correct echo alone would not prove that the coil
        // changed.
        QVERIFY(outputs->coil(3));
        QCOMPARE(f.drive.table(), QStringList{"3=1"});
        // A single write is answered by repeating the request, so these are also the bytes that
        // were sent.
        QCOMPARE(f.drive.received(), QStringLiteral("01 05 00 03 FF 00 7C 3A"));
        // Switching it off again shows that the value typed decides, and not just that some write
        // arrived.
        f.drive.type(QStringLiteral("1"), 5, QStringLiteral("3"), {}, QStringLiteral("0"));
        QVERIFY(f.drive.send());
        QVERIFY(!outputs->coil(3));

        // A holding register written, then read back.
        f.drive.type(QStringLiteral("2"), 6, QStringLiteral("21"), {}, QStringLiteral("0x1234"));
        QVERIFY(f.drive.send());
        QCOMPARE(analog->holdingRegister(21), quint16(0x1234));
        f.drive.type(QStringLiteral("2"), 3, QStringLiteral("20"), QStringLiteral("2"));
        QVERIFY(f.drive.send());
        // 0x1234 is 4660. Register 20 was not written and still holds 0.
        QCOMPARE(f.drive.table(), (QStringList{"20=0", "21=4660"}));
        // Changing the view shows the values already read in another form; no new request is sent
        // for it in this test.
        f.drive.view(QStringLiteral("十六进制"));
        QCOMPARE(f.drive.table(), (QStringList{"20=0x0000", "21=0x1234"}));
        f.drive.view(QStringLiteral("32 位整数（高字在前）"));
        // The high word comes from register 20: 0 × 65536 + 4660 = 4660. With the words swapped it
        // would be 305397760.
        QCOMPARE(f.drive.table(), QStringList{"20～21=4660"});
    }

    // The modules answer what they do not serve, or hold, with an exception: its code and
    // the traffic monitor's text for it.
    void exceptions_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("outcome");
        const QString illegalFunction = QStringLiteral("异常应答：01 非法功能");
        // An exception repeats the function with its top bit set, so 01 comes back as 81, followed
        // by the code and the CRC.
        QTest::newRow("01, which they do not serve") << 1 << "0" << "" << "02 81 01 71 90" << illegalFunction;
        // The writes carry a valid value, as the console would otherwise refuse them itself and
        // the module would not be asked.
        QTest::newRow("0F") << 0x0F << "0" << "1" << "02 8F 01 75 F0" << illegalFunction;
        QTest::newRow("10") << 0x10 << "20" << "1" << "02 90 01 7D C0" << illegalFunction;
        // Address 200 is within what the console accepts; it is the module that has no such
        // register.
        QTest::newRow("03 beyond the map") << 3 << "200" << "" << "02 83 02 30 F1" << "异常应答：02 非法数据地址";
        QTest::newRow("06 beyond the map") << 6 << "200" << "1" << "02 86 02 33 A1" << "异常应答：02 非法数据地址";
    }

    void exceptions()
    {
        QFETCH(int, function);
        QFETCH(QString, first);
        QFETCH(QString, values);
        QFETCH(QString, reply);
        QFETCH(QString, outcome);
        ConsoleOnBus f;
        f.bus.addModule(2533, 2, 9600);
        // One item for every row. The single write ignores the count.
        f.drive.type(QStringLiteral("2"), quint8(function), first, QStringLiteral("1"), values);
        QVERIFY(f.drive.send());
        QCOMPARE(f.drive.outcome(), outcome);
        QCOMPARE(f.drive.received(), reply);
        // An exception carries no values, so the table has to be empty rather than show a made-up
        // row.
        QVERIFY(f.drive.table().isEmpty());
    }

    void silentModuleSaysNoReply()
    {
        // No module is added to the bus, so nobody answers at address 9.
        ConsoleOnBus f;
        f.drive.type(QStringLiteral("9"), 3, QStringLiteral("0"), QStringLiteral("1"));
        QVERIFY(f.drive.send());
        // The time a full exchange takes: 8 bytes of request and 7 of reply, as one register is
        // answered with address, function, byte count, two data bytes and two CRC bytes.
        const qint64 answerTime = ceil<milliseconds>(LineTime::roundTrip(8, 7, 9600)).count();
        QVERIFY2(f.drive.outcome().startsWith(QStringLiteral("无应答：")), qPrintable(f.drive.outcome()));
        // Takes the number between the colon and the next blank. A text without one there reads as
        // 0 and fails too. One millisecond is allowed for rounding; giving up any earlier could
        // miss a correct reply.
        QVERIFY2(f.drive.outcome().section(u'：', 1).section(u' ', 0, 0).toLongLong() >= answerTime - 1,
                 qPrintable(f.drive.outcome()));
        QCOMPARE(f.drive.received(), QStringLiteral("（无）"));
    }

    // Every module at the port's rate carries it out; none answers, and none is waited for.
    void broadcastChangesEveryModuleAtThatRate()
    {
        ConsoleOnBus f;
        SimModule *first = f.bus.addModule(2533, 1, 9600);
        SimModule *second = f.bus.addModule(2533, 2, 9600);
        // Listens at another rate than the console's 9600, so the broadcast must pass it by.
        SimModule *otherRate = f.bus.addModule(2533, 3, 19200);
        f.drive.type(QStringLiteral("0"), 6, QStringLiteral("22"), {}, QStringLiteral("777"));
        QVERIFY(f.drive.send());
        QCOMPARE(f.drive.outcome(), QStringLiteral("广播已发出，不等待应答"));
        // With no answer expected, the receive threshold is 0 after the broadcast.
        QCOMPARE(f.console.line().port().rThreshold(), 0);
        QCOMPARE(first->holdingRegister(22), quint16(777));
        QCOMPARE(second->holdingRegister(22), quint16(777));
        // Still at 0, the value before the broadcast.
        QCOMPARE(otherRate->holdingRegister(22), quint16(0));
        // Register 22 is 00 16 and the value 777 is 03 09. The slave address 00 makes it a
        // broadcast.
        QCOMPARE(f.drive.sent(), QString::fromLatin1(withCrc(hex("00 06 00 16 03 09")).toHex(' ').toUpper()));
    }

    // A port that the main window or a panel holds open is refused, naming who holds it;
    // nothing is sent. Once they let it go, the console sends.
    void portHeldOpenIsRefused_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("message");
        QTest::newRow("main window") << false << "COM1 已由主窗口打开，请先关闭";
        QTest::newRow("panel") << true << "COM1 已由 QLIX2117RM(Modbus协议) 面板打开，请先关闭";
    }

    void portHeldOpenIsRefused()
    {
        QFETCH(bool, panel);
        QFETCH(QString, message);
        ConsoleOnBus f;
        f.bus.addModule(2117, 1, 9600);
        // The button that opens the port also closes it, so the same one is clicked again at the
        // end to let the port go.
        QPushButton *release = nullptr;
        if (panel) {
            PanelBase *opened = f.openPanelOf(1);
            QVERIFY(opened);
            // The model names its reading button, so the test finds it by that name in whichever
            // panel was opened.
            release = opened->findChild<QPushButton *>(opened->model().readingToggle);
        } else {
            f.window.show();
            release = f.button("Command_Open");
        }
        release->click(); // the main window's "打    开", the panel's "读    取"
        // Drops anything reported while the port was being opened, so that what is left comes from
        // the console.
        f.prompt.errors.clear();

        TapRecord tap;
        // Start address 0x1234 marks the console's request, so it can be told from whatever the
        // holder of the port sends.
        f.drive.type(QStringLiteral("1"), 3, QStringLiteral("0x1234"), QStringLiteral("1"));
        f.drive.get<QPushButton>("Command_Send")->click();
        f.drive.get<QPushButton>("Command_Loop")->click();
        // Lets queued events run, so that a request sent late would still be noticed below.
        QCoreApplication::processEvents();
        // Two messages, one for the single send and one for the loop: both buttons are refused the
        // same way.
        QCOMPARE(f.prompt.errors, QStringList({message, message}));
        // Searches for the one marked frame instead of expecting silence, as the holder is free to
        // use its own port meanwhile.
        QVERIFY(!tap.sent().contains(withCrc(hex("01 03 12 34 00 01"))));
        // The button still offers to start, so the refused loop is not left half running.
        QCOMPARE(f.drive.get<QPushButton>("Command_Loop")->text(), QStringLiteral("循环"));
        QVERIFY(f.drive.get<QListWidget>("List_History")->count() == 0);

        release->click(); // "关    闭", "停    止"
        // The same texts go through now, which shows that the refusal came from the port being
        // held and left the console usable.
        QVERIFY(f.drive.send());
        QVERIFY(tap.sent().contains(withCrc(hex("01 03 12 34 00 01"))));
    }

    // A line behind Ethernet typed into the port box is given a port number for the run (one
    // that stands for it already, else the first free one); a URL that names none is refused
    // before anything is sent, and the text typed stays.
    void networkLineTypedInThePortBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("portNumber"); // 0: refused
        QTest::addColumn<QString>("said");
        QTest::newRow("a line of its own") << "RFC2217://cab-7:2001" << 9 << QString();
        QTest::newRow("the line of COM4") << "tcp://cab-7:4001/" << 4 << QString();
        QTest::newRow("no port") << "tcp://cab-7" << 0 << "缺少端口号";
        QTest::newRow("neither a COM nor a URL") << "ttyUSB0" << 0 << "缺少“://”";
    }

    void networkLineTypedInThePortBox()
    {
        QFETCH(QString, typed);
        QFETCH(int, portNumber);
        QFETCH(QString, said);
        ConsoleOnBus f;
        PortMap::ExplicitDevices named;
        for (int n = 1; n <= 8; ++n)
            named.insert(n, n == 4 ? QStringLiteral("tcp://cab-7:4001") : QStringLiteral("/dev/null"));
        QList<std::pair<int, QString>> mapped;
        NetworkLines lines(named, [&](int n, const QString &url) { mapped.append({n, url}); });
        f.console.offerNetworkLines(lines);
        auto *box = f.drive.get<QComboBox>("Combo_Comm");
        box->setEditText(typed);
        TapRecord tap;
        f.drive.type(QStringLiteral("1"), 3, QStringLiteral("0"), QStringLiteral("1"));
        f.drive.get<QPushButton>("Command_Send")->click();
        QCoreApplication::processEvents();
        QCOMPARE(box->currentText(), typed);
        if (portNumber == 0) {
            QCOMPARE(f.prompt.errors.size(), 1);
            QVERIFY2(f.prompt.errors.first().contains(said), qPrintable(f.prompt.errors.first()));
            QVERIFY(tap.sent().isEmpty());
            QVERIFY(mapped.isEmpty());
            return;
        }
        QVERIFY2(f.prompt.errors.isEmpty(), qPrintable(f.prompt.errors.join('\n')));
        QCOMPARE(f.console.line().port().commPort(), portNumber);
        if (portNumber == 9) {
            f.console.show();
            saveScreen(f.console, QStringLiteral("register-console-network-line"));
        }
        if (portNumber == 9)
            QCOMPARE(mapped, (QList<std::pair<int, QString>>{{9, QStringLiteral("rfc2217://cab-7:2001")}}));
        else
            QVERIFY(mapped.isEmpty());
    }

    // F10 opens it from the main window and from a panel modal over it, at the port and
    // rate the main window's boxes show; afterwards it keeps its own.
    void f10OpensItAtTheMainWindowsLine()
    {
        BusFixture f;
        f.bus.addModule(2117, 1, 9600);
        ConsoleLauncher launcher(f.ports, f.prompt);
        addConsoleEntry(launcher, f.window);
        f.window.show();
        QVERIFY(std::ranges::any_of(f.window.actions(), [](const QAction *entry) {
            return entry->text() == QStringLiteral("寄存器读写 (F10)"); // its line in every window's background menu
        }));
        // Port and rate are changed before the first F10, as the console takes them over when it
        // is opened.
        f.get<QComboBox>("Combo_Comm")->setCurrentText(QStringLiteral("COM3"));
        f.get<QComboBox>("Combo_Baud")->setCurrentText(QStringLiteral("19200"));
        pressIn(f.window, Qt::Key_F10);
        RegisterConsole *console = launcher.console();
        // The pointer is checked first, as everything after it works on this console.
        QVERIFY(console && console->isVisible());
        // It has no parent, so it stands as a window of its own and not as a child of the main
        // window.
        QVERIFY(!console->parentWidget());
        QCOMPARE(console->windowTitle(), QStringLiteral("寄存器读写"));
        ConsoleDriver drive{*console};
        QCOMPARE(drive.get<QComboBox>("Combo_Comm")->currentText(), QStringLiteral("COM3"));
        QCOMPARE(drive.get<QComboBox>("Combo_Baud")->currentText(), QStringLiteral("19200"));
        // A rate that differs from the 19200 it was opened with and from the 9600 set next in the
        // main window, so finding 4800 later can only mean the console kept its own.
        drive.get<QComboBox>("Combo_Baud")->setCurrentText(QStringLiteral("4800"));
        console->close();

        f.get<QComboBox>("Combo_Baud")->setCurrentText(QStringLiteral("9600"));
        PanelBase *panel = f.openPanelOf(1);
        QVERIFY(panel);
        pressIn(*panel, Qt::Key_F10);
        // The same object as before: closing hides the console without destroying it, and the
        // pointer and the driver taken above depend on that.
        QCOMPARE(launcher.console(), console);
        QVERIFY(console->isVisible());
        QCOMPARE(drive.get<QComboBox>("Combo_Comm")->currentText(), QStringLiteral("COM3"));
        QCOMPARE(drive.get<QComboBox>("Combo_Baud")->currentText(), QStringLiteral("4800"));
    }

    // A module found slow to start answering is given that much longer, and no other module is.
    void latencyOfAModuleFoundGrowsItsAnswersTime()
    {
        FakePortFactory ports;
        FakePrompt prompt;
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600"));
        ConsoleRequest request;
        request.slave = 5;
        const milliseconds usual = console.line().roundTrip(request);
        console.line().setLatencyOf([](quint8 address, int baud) { return address == 5 && baud == 9600 ? 80ms : 0ms; });
        QCOMPARE(console.line().roundTrip(request), usual + 80ms);
        request.slave = 6;
        QCOMPARE(console.line().roundTrip(request), usual);
    }

    void requestsOfThisRunArePickedAgain()
    {
        ConsoleOnBus f;
        f.bus.addModule(2533, 2, 9600);
        auto *history = f.drive.get<QListWidget>("List_History");
        f.drive.type(QStringLiteral("2"), 3, QStringLiteral("0x14"), QStringLiteral("4"));
        QVERIFY(f.drive.send());
        f.drive.type(QStringLiteral("2"), 6, QStringLiteral("21"), {}, QStringLiteral("0b110"));
        QVERIFY(f.drive.send());
        QCOMPARE(history->count(), 2);
        // The newest request comes first, with the numbers as they were typed and not converted:
        // 0b110 stays 0b110. A single write is listed with its value in place of a count.
        QCOMPARE(history->item(0)->text(), QStringLiteral("06 写单个寄存器 · 从站 2 · 起始 21 · 值 0b110"));
        QCOMPARE(history->item(1)->text(), QStringLiteral("03 读保持寄存器 · 从站 2 · 起始 0x14 · 数量 4"));

        // A list gets its mouse events through its viewport, so the click goes there, at the
        // middle of the second row.
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualItemRect(history->item(1)).center());
        QCOMPARE(f.drive.get<QComboBox>("Combo_Function")->currentText(), QStringLiteral("03 读保持寄存器"));
        QCOMPARE(f.drive.get<QLineEdit>("Text_Start")->text(), QStringLiteral("0x14"));
        QCOMPARE(f.drive.get<QLineEdit>("Text_Count")->text(), QStringLiteral("4"));
        // Picking a read also switches the boxes over: a read has no values to type.
        QVERIFY(!f.drive.get<QLineEdit>("Text_Values")->isEnabled());
        QVERIFY(f.drive.send());
        // 0x14 is 20, so four registers run from 20 to 23. The 6 at 21 is the 0b110 written
        // before.
        QCOMPARE(f.drive.table(), (QStringList{"20=0", "21=6", "22=0", "23=0"}));
        // Sent again, it moves to the top; nothing is listed twice.
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->item(0)->text(), QStringLiteral("03 读保持寄存器 · 从站 2 · 起始 0x14 · 数量 4"));
    }

    // What the single writes show for their one item comes back as the count typed for the others.
    void singleWriteHoldsTheCountTyped()
    {
        ConsoleOnBus f;
        auto *count = f.drive.get<QLineEdit>("Text_Count");
        // Typed before a single write is chosen, so there is a count to bring back.
        count->setText(QStringLiteral("12"));
        f.drive.type(QStringLiteral("1"), 6, QStringLiteral("0"));
        QCOMPARE(count->text(), QStringLiteral("1"));
        QVERIFY(!count->isEnabled());
        // From one single write to the other: the 1 on show must not replace the 12 that was put
        // aside.
        f.drive.type(QStringLiteral("1"), 5, QStringLiteral("0"));
        QCOMPARE(count->text(), QStringLiteral("1"));
        f.drive.type(QStringLiteral("1"), 4, QStringLiteral("0"));
        // The first function that takes a count gets the typed 12 back, and the box can be edited
        // again.
        QCOMPARE(count->text(), QStringLiteral("12"));
        QVERIFY(count->isEnabled());
    }

    // One message, nothing sent, nothing listed.
    void badTextsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<QString>("slave");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("message");
        // The shortest period is the round trip plus the silence, added first and rounded up once.
        // It is worked out here the same way because the message quotes it.
        const qint64 shortest = ceil<milliseconds>(LineTime::roundTrip(8, 7, 9600) + LineTime::silence(9600)).count();
        QTest::newRow("slave") << "300" << 3 << "" << ""
                               << "从站地址“300”无效：请输入 0 到 255 之间的整数（0 为广播，只用于写）。";
        QTest::newRow("coil value") << "1" << 5 << "ON" << ""
                                    << "写入值“ON”无效：线圈的值为 0 或 1，多个值以空格或逗号分隔。";
        // One millisecond under the limit, so the boundary itself is tested. The limit appears
        // twice in the message, and one argument fills both places.
        QTest::newRow("period below the round trip")
            << "1" << 3 << "" << QString::number(shortest - 1)
            << QStringLiteral("循环周期“%1”无效：请输入 %2 到 3600000 之间的毫秒数（9600 波特下这个请求一问一答要 %2 ms）。")
                   .arg(shortest - 1)
                   .arg(shortest);
        QTest::newRow("period a word") << "1" << 3 << "" << "fast"
                                       << QStringLiteral("循环周期“fast”无效：请输入 %1 到 3600000 之间的毫秒数（9600 波特下这个请求一问一答要 %1 ms）。")
                                              .arg(shortest);
    }

    void badTextsAreRefusedBeforeSending()
    {
        QFETCH(QString, slave);
        QFETCH(int, function);
        QFETCH(QString, values);
        QFETCH(QString, period);
        QFETCH(QString, message);
        // A fake port keeps a list of its opens and writes, so the test can show that neither took
        // place.
        FakePortFactory ports;
        FakePrompt prompt;
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600"));
        ConsoleDriver drive{console};
        drive.type(slave, quint8(function), QStringLiteral("0"), QStringLiteral("1"), values);
        // An empty period marks the rows for the single send; the others put the period into its
        // box and start the loop.
        if (period.isEmpty()) {
            drive.get<QPushButton>("Command_Send")->click();
        } else {
            drive.get<QLineEdit>("Text_Period")->setText(period);
            drive.get<QPushButton>("Command_Loop")->click();
        }
        QCoreApplication::processEvents();
        QCOMPARE(prompt.errors, QStringList{message});
        QVERIFY(ports.last()->writes.isEmpty());
        // The texts are checked before the port is touched: it is not even opened.
        QVERIFY(ports.last()->openCalls.isEmpty());
        QCOMPARE(drive.get<QListWidget>("List_History")->count(), 0);
        QCOMPARE(drive.get<QPushButton>("Command_Loop")->text(), QStringLiteral("循环"));
    }

    // The loop at its shortest period, against a module that answers each request late:
    // after the answer's time, just before the next tick. Each reply taken is followed by the
    // line's silence before the next request, and requests come no faster than the period.
    void loopKeepsTheHalfDuplexSilence()
    {
        FakePortFactory ports;
        FakePrompt prompt;
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("1200"));
        ConsoleDriver drive{console};
        FakeCommPort &port = *ports.last();
        // The period is rounded up and the silence down to whole milliseconds, so rounding alone
        // can't fail a loop that keeps to its times.
        const milliseconds period = ceil<milliseconds>(LineTime::roundTrip(8, 7, 1200) + LineTime::silence(1200));
        const qint64 silence = floor<milliseconds>(LineTime::silence(1200)).count();
        TapRecord tap;
        // The port is the context object, so the connection ends with it and the reply can't reach
        // a port that is gone.
        QObject::connect(&TrafficTap::instance(), &TrafficTap::frame, &port, [&](const TrafficFrame &frame) {
            // Only a sent frame is answered; a reply appears on the same tap and would otherwise
            // set off another one. The timer is precise because a coarse one may be off by five
            // percent, which could use up the 5 ms left before the tick.
            if (frame.direction == TrafficFrame::Direction::Sent)
                QTimer::singleShot(period - 5ms, Qt::PreciseTimer, &port, [&] { port.deliver(hex("01 03 02 00 2A 39 9B")); });
        });

        drive.type(QStringLiteral("1"), 3, QStringLiteral("0"), QStringLiteral("1"));
        drive.get<QLineEdit>("Text_Period")->setText(QString::number(period.count()));
        drive.get<QPushButton>("Command_Loop")->click();
        QCOMPARE(drive.get<QPushButton>("Command_Loop")->text(), QStringLiteral("停止"));
        QVERIFY(!drive.get<QPushButton>("Command_Send")->isEnabled());
        // Six requests give five gaps to measure. The long limit allows for a slow machine, and
        // the wait ends as soon as they are out.
        QTRY_VERIFY_WITH_TIMEOUT(tap.sent().size() >= 6, 30'000);
        drive.get<QPushButton>("Command_Loop")->click();
        QVERIFY(prompt.errors.isEmpty());

        // -1 means that there has been none yet, so the first request is compared with nothing.
        qint64 lastSent = -1;
        qint64 lastTaken = -1;
        int taken = 0;
        for (const TrafficFrame &frame : std::as_const(tap.frames)) {
            if (frame.direction == TrafficFrame::Direction::Received) {
                // A piece of a reply is not one the console took, so it doesn't move the time the
                // silence is counted from.
                if (frame.verdict != TrafficFrame::Verdict::CutShort) {
                    lastTaken = frame.timeMs;
                    ++taken;
                }
                continue;
            }
            QCOMPARE(frame.bytes, hex("01 03 00 00 00 01 84 0A"));
            if (lastTaken >= 0)
                QVERIFY2(frame.timeMs - lastTaken >= silence, qPrintable(QStringLiteral("%1 ms after a reply").arg(frame.timeMs - lastTaken)));
            // Two milliseconds are allowed for the timer and for times kept in whole milliseconds.
            if (lastSent >= 0)
                QVERIFY2(frame.timeMs - lastSent >= period.count() - 2, qPrintable(QStringLiteral("%1 ms after the last").arg(frame.timeMs - lastSent)));
            lastSent = frame.timeMs;
        }
        // Without enough replies taken, the check on the silence would pass with nothing to check.
        // Not all six are demanded, as the loop may stop while the last is still open.
        QVERIFY(taken >= 4);
        // One open for the whole loop, closed once it stopped and the line is free.
        QTRY_COMPARE(port.openCalls, (QList<bool>{true, false}));
        // The rate chosen for the console, then no parity, eight data bits and one stop bit.
        QCOMPARE(port.writes.first().settings, QStringLiteral("1200,n,8,1"));
    }

    // On a line paced as a real one, after a few requests.
    void screenshot()
    {
        // Bus, ports and prompt are declared before the console, so they are destroyed after it.
        VirtualBus bus(LineTiming::RealTime);
        const VirtualBusPortFactory ports(bus);
        FakePrompt prompt;
        RegisterConsole console(ports, prompt, QStringLiteral("COM1"), QStringLiteral("9600"));
        ConsoleDriver drive{console};
        QVERIFY(sendPictureRequests(bus, drive));
        drive.view(QStringLiteral("有符号十进制"));
        QVERIFY(saveScreen(console, QStringLiteral("register-console")));
    }
};

// The tests build real windows and wait on timers, so they need the full application with its
// event loop.
QTEST_MAIN(TestRegisterConsole)
#include "test_registerconsole.moc"
