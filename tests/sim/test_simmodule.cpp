// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/inputsignals.h"
#include "sim/modulespec.h"
#include "sim/rtuframe.h"
#include "sim/virtualbus.h"

#include <QSignalSpy>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr int Samples = 240; // two minutes of bus time, every half second

// Every reading of input register n over the samples.
QList<quint16> samples(VirtualBus &bus, const SimModule &module, int n)
{
    // Leaves the clock two minutes further on, so calls for successive channels look at successive
    // stretches of time, not at the same one.
    QList<quint16> values;
    for (int i = 0; i < Samples; ++i) {
        // The reading comes before the step, so the first one belongs to the moment of the call.
        values << module.inputRegister(n);
        bus.advanceClock(500ms);
    }
    return values;
}

} // namespace

// A module's behaviour beyond single frames: inputs that move as real sensors would, values a
// test pins, settings that wait for a power cycle, and the demo's line as the search sees it.
class TestSimModule : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets its own bus with the clock stopped, so time passes only by advanceClock and
    // the readings do not depend on how fast the test runs.
    void init()
    {
        bus = std::make_unique<VirtualBus>(LineTiming::Instant);
        bus->freezeClock();
    }

    void clockRunsOnFromWhereItStood()
    {
        const SimClock::Time stood = bus->clock().now();
        // On a frozen clock the step is exact, which the equality below relies on.
        bus->advanceClock(5s);
        QCOMPARE(bus->clock().now(), stood + 5s);
        bus->runClock();
        QVERIFY(!bus->clock().frozen());
        // Once the clock runs, real time is added to it, so only a lower bound can be checked.
        QVERIFY(bus->clock().now() >= stood + 5s);
    }

    // Readings are in tenths of a degree: 150 to 350 stands for 15.0 to 35.0 ℃. Channels 0 to 5
    // must stay in that band and still move, channel 6 crosses most of the scale, and channel 7
    // changes between a room reading and the value for an open wire.
    void thermocouplesReadRoomAFurnaceAndALooseWire()
    {
        const SimModule &module = *bus->addModule(2424, 1, 9600);
        for (int n = 0; n < 6; ++n) {
            const QList<quint16> values = samples(*bus, module, n);
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            QVERIFY2(*low >= 150 && *high <= 350 && *low < *high, qPrintable(QStringLiteral("channel %1").arg(n)));
        }
        const QList<quint16> furnace = samples(*bus, module, 6);
        QVERIFY(std::ranges::any_of(furnace, [](quint16 t) { return t < 1000; }));   // below 100.0 ℃
        QVERIFY(std::ranges::any_of(furnace, [](quint16 t) { return t > 10000; })); // above 1000.0 ℃
        const QList<quint16> loose = samples(*bus, module, 7);
        QVERIFY(loose.contains(InputSignals::OpenThermocouple));
        QVERIFY(std::ranges::any_of(loose, [](quint16 t) { return t >= 150 && t <= 350; }));
        // Register 8 follows the eight channels and holds the cold junction, between 20.0 and 30.0
        // ℃.
        const QList<quint16> coldJunction = samples(*bus, module, 8);
        QVERIFY(std::ranges::all_of(coldJunction, [](quint16 t) { return t >= 200 && t <= 300; }));
    }

    // Read back with the module's code: up to 32761 tenths above zero, 32762 + tenths below.
    void rtdChannelsCarryTheirSign()
    {
        const SimModule &module = *bus->addModule(2427, 1, 9600);
        int belowZero = 0;
        int aboveZero = 0;
        for (int i = 0; i < Samples; ++i) {
            for (int n = 0; n < 8; ++n) {
                const int raw = module.inputRegister(n);
                // A raw value of 253 is 25.3 ℃, and 32887 is 125 tenths below zero, so -12.5 ℃.
                const double celsius = raw >= 32762 ? -(raw - 32762) / 10.0 : raw / 10.0;
                // Half a tenth is the most that rounding to tenths can lose. The register and the
                // signal are compared at the same instant because the clock is advanced only after
                // all eight channels are read.
                QVERIFY(qAbs(celsius - InputSignals::rtdCelsius(n, bus->clock().now())) <= 0.05);
                // Channel 7 is the one that must be seen on both sides of zero; a reading of
                // exactly zero counts as above.
                if (n == 7 && celsius < 0)
                    ++belowZero;
                else if (n == 7)
                    ++aboveZero;
            }
            bus->advanceClock(500ms);
        }
        // Without this the sign rule could pass with no negative reading having been decoded.
        QVERIFY(belowZero > 0 && aboveZero > 0);
    }

    void frequenciesSpanTheRegister()
    {
        const SimModule &module = *bus->addModule(2961, 1, 9600);
        QList<quint16> all;
        for (int n = 0; n < 7; ++n) {
            const QList<quint16> values = samples(*bus, module, n);
            // Each channel has to change by itself; the checks after the loop look at all seven
            // together.
            QVERIFY(std::ranges::any_of(values, [&](quint16 f) { return f != values.first(); }));
            all += values;
        }
        QVERIFY(all.contains(0));     // the stopped shaft
        QVERIFY(all.contains(65535)); // the top of the register
        // One channel gives 240 readings, so more than 240 low ones must come from at least two
        // channels.
        QVERIFY(std::ranges::count_if(all, [](quint16 f) { return f > 0 && f < 1000; }) > Samples);
    }

    void analogInputsSweepTheirScale()
    {
        const SimModule &module = *bus->addModule(2412, 1, 9600);
        for (int n = 0; n < 8; ++n) {
            const QList<quint16> values = samples(*bus, module, n);
            // Both ends of the scale have to come up within the two minutes sampled for the
            // channel.
            QVERIFY(values.contains(0) && values.contains(65535));
        }
    }

    // The same voltage reads the same through whichever range the channel is set to, and
    // beyond a range it reads the range's end.
    void rangedInputsFollowTheChannelRange_data()
    {
        // The code is what is written to the channel's range register; low and high are the
        // voltages its lowest and highest readings stand for.
        QTest::addColumn<quint16>("range");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("0～+5V") << quint16(0x20) << 0.0 << 5.0;
        QTest::newRow("0～+10V") << quint16(0x21) << 0.0 << 10.0;
        QTest::newRow("±5V") << quint16(0x22) << -5.0 << 5.0;
        QTest::newRow("±10V") << quint16(0x23) << -10.0 << 10.0;
    }

    void rangedInputsFollowTheChannelRange()
    {
        QFETCH(quint16, range);
        QFETCH(double, low);
        QFETCH(double, high);
        SimModule &module = *bus->addModule(2418, 1, 9600);
        // Register 16 sets the range that input register 0 is read through, so it is written
        // before the first sample.
        QVERIFY(module.setHoldingRegister(16, range));
        QSet<quint16> ends;
        for (int i = 0; i < Samples; ++i) {
            const double raw = module.inputRegister(0);
            // From 0 V up, 65535 is the top of the range. In the two-sided ranges 32768 is 0 V: at
            // ±10 V a raw 49152 is (1.5 - 1) * 10 = 5 V, and 0 is -10 V.
            const double reading = low == 0 ? raw / 65535 * high : (raw / 32768 - 1) * high;
            // The signal itself may go beyond the range, so it is cut to the range's ends before
            // it is compared.
            const double volts = std::clamp(InputSignals::volts(0, bus->clock().now()), low, high);
            // The widest range, 20 V over 65536 steps, has steps of about 0.0003 V, so 0.001 V
            // allows for rounding and for a top reading one step short of the end.
            QVERIFY2(qAbs(reading - volts) < 0.001, qPrintable(QStringLiteral("%1 V read as %2 V").arg(volts).arg(reading)));
            if (raw == 0 || raw == 65535)
                ends << quint16(raw);
            bus->advanceClock(500ms);
        }
        // Shows that the signal reached both ends in every range, so the limits were tried and not
        // just the middle.
        QCOMPARE(ends, (QSet<quint16>{0, 65535}));
    }

    void digitalInputsToggle()
    {
        const SimModule &module = *bus->addModule(2117, 1, 9600);
        // One set per input gathers the states seen; an input that stuck would leave a set with a
        // single value.
        QList<QSet<bool>> seen(16);
        for (int i = 0; i < Samples; ++i) {
            for (int n = 0; n < 16; ++n)
                seen[n] << module.discreteInput(n);
            bus->advanceClock(500ms);
        }
        QCOMPARE(seen, QList<QSet<bool>>(16, {false, true}));
    }

    void countersCountAndClear()
    {
        SimModule &module = *bus->addModule(2974, 1, 9600);
        bus->advanceClock(10s);
        // The count of channel n is in register 8 + n, so register 16 belongs to channel 8.
        QCOMPARE(module.holdingRegister(8), std::optional<quint16>(10));     // channel 0: one a second
        QCOMPARE(module.holdingRegister(16), std::optional<quint16>(10000)); // channel 8: a thousand
        // The write names register 8 but clears channel 8, whose count is read from register 16.
        // Channel 0, whose count is read from register 8, must go on untouched: it stands at 12
        // two seconds later.
        QVERIFY(bus->transact(QByteArray::fromHex("01 06 00 08 00 00 08 08"), 9600)); // clear counter 8
        QCOMPARE(module.holdingRegister(16), std::optional<quint16>(0));
        bus->advanceClock(2s);
        QCOMPARE(module.holdingRegister(16), std::optional<quint16>(2000));
        QCOMPARE(module.holdingRegister(8), std::optional<quint16>(12));
        // Channel 8 has then counted 66 s since it was cleared, 66000 pulses, and its 16 bits show
        // 464.
        bus->advanceClock(64s); // 66000 pulses on channel 8 wrap past 65535
        QCOMPARE(module.holdingRegister(16), std::optional<quint16>(66000 - 65536));
    }

    void pinnedValuesHoldStill()
    {
        SimModule &module = *bus->addModule(2424, 1, 9600);
        // A set value replaces the moving signal and holds until it is released, however far the
        // clock goes.
        module.setInputRegister(3, 253);
        SimModule &inputs = *bus->addModule(2117, 2, 9600);
        inputs.setDiscreteInput(5, true);
        SimModule &counter = *bus->addModule(2974, 3, 9600);
        // Setting a count stops it as well: register 9 lies in the range of the running counters
        // but stays at 7.
        QVERIFY(counter.setHoldingRegister(9, 7));
        QVERIFY(!counter.setHoldingRegister(2, 7)); // a clear register holds nothing
        for (int i = 0; i < 40; ++i) {
            bus->advanceClock(1s);
            QCOMPARE(module.inputRegister(3), quint16(253));
            QVERIFY(inputs.discreteInput(5));
            QCOMPARE(counter.holdingRegister(9), std::optional<quint16>(7));
        }
        // Hands the inputs back to their signals; the reading must then match the signal at the
        // present clock time, not carry on from 253.
        module.releaseInputs();
        bus->advanceClock(1s);
        QCOMPARE(module.inputRegister(3), InputSignals::thermocouple(3, bus->clock().now()));
    }

    void settingsWaitForPowerUp()
    {
        SimModule &rtd = *bus->addModule(2427, 1, 9600);
        SimModule &other = *bus->addModule(2412, 2, 9600);
        // The signal's argument is the module that changed, which is how the test tells rtd from
        // other.
        QSignalSpy changes(bus.get(), &VirtualBus::moduleChanged);
        QVERIFY(bus->transact(QByteArray::fromHex("01 06 00 01 41 00 E8 5A"), 9600)); // sensor Cu50
        // For this model register 0 takes both settings in one word: 0x0506 is address 5 in the
        // high byte and the code 06 for 9600 in the low byte.
        QVERIFY(bus->transact(QByteArray::fromHex("01 06 00 00 05 06 0A 98"), 9600)); // address 5, 9600
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.last().first().value<SimModule *>(), &rtd);
        // The second write adds to what the first left pending and does not replace it.
        QCOMPARE(rtd.pending(), (SimModule::Pending{5, 9600, 0x4100}));
        // Until the power cycle the module works with its old sensor type and answers at its old
        // address.
        QCOMPARE(rtd.sensorType(), std::optional<quint16>(0x4000));
        QCOMPARE(rtd.address(), quint8(1));

        rtd.setPowered(false);
        // The request is still sent to address 1, which is the module's address until it is
        // powered up again.
        QVERIFY(!bus->transact(QByteArray::fromHex("01 03 00 00 00 10 44 06"), 9600)); // off: silent
        // Powering up is the step that puts the pending settings into force and empties the list
        // of them.
        rtd.setPowered(true);
        QCOMPARE(rtd.address(), quint8(5));
        QCOMPARE(rtd.sensorType(), std::optional<quint16>(0x4100));
        QVERIFY(rtd.pending().isEmpty());
        // This model has no sensor type, which is reported as no value and not as 0.
        QCOMPARE(other.sensorType(), std::nullopt);

        // Here the address has a register to itself, 11, so the value is simply 9, unlike the
        // combined word of the 2427.
        QVERIFY(bus->transact(QByteArray::fromHex("02 06 00 0B 00 09 38 3D"), 9600)); // address 9
        // Switches the supply for the whole bus, so the pending address applies without a call to
        // the module itself.
        bus->repowerAll();
        QCOMPARE(other.address(), quint8(9));
    }

    void broadcastWriteReachesEveryModuleAtTheRate()
    {
        const SimModule &first = *bus->addModule(2238, 1, 9600);
        const SimModule &second = *bus->addModule(2246, 2, 9600);
        const SimModule &elsewhere = *bus->addModule(2239, 3, 4800);
        // Address 0 is the Modbus broadcast, which no module answers. An empty result is also what
        // silence gives, so only the coils show that the write arrived; the module at 4800 baud
        // must not have heard it.
        QCOMPARE(bus->transact(QByteArray::fromHex("00 05 00 00 FF 00 8D EB"), 9600), std::nullopt); // coil 0 on
        QVERIFY(first.coil(0));
        QVERIFY(second.coil(0));
        QVERIFY(!elsewhere.coil(0));
    }

    void demoLineHasEveryModel()
    {
        QSet<int> models;
        QSet<int> addresses;
        // A list and not a set, because the checks below count how often a rate occurs.
        QList<int> rates;
        for (const ModuleSpec &spec : demoModules()) {
            models << spec.model;
            addresses << spec.address;
            rates << spec.baud;
        }
        QCOMPARE(models.size(), 12);
        QCOMPARE(addresses.size(), 12);
        // Several modules share 9600, so a search has to go on after its first find, while the
        // slowest and fastest rates have one module each.
        QVERIFY(rates.count(9600) > 1);
        QCOMPARE(rates.count(1200), 1);
        QCOMPARE(rates.count(115200), 1);
    }

    // What a search of the demo line lists: every module once, by model text, address and
    // the rate register 12 reports.
    void searchOfTheDemoLineFindsEachModuleOnce()
    {
        bus->addModules(demoModules());
        // The order matters: the rate code in a reply is used further down as an index into this
        // list.
        const QList<int> rates{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
        QList<ModuleSpec> found;
        for (int rate : rates) {
            for (int address = 1; address <= 254; ++address) {
                QByteArray request = QByteArray::fromHex("00 03 00 00 00 10");
                // Set before the CRC is appended, since the CRC covers the address.
                request[0] = char(address);
                RtuFrame::appendCrc(request);
                // No value means that no module answers at this address and rate, the usual case
                // in the 8 * 254 = 2032 queries.
                const std::optional<SimReply> reply = bus->transact(request, rate);
                if (!reply)
                    continue;
                // Address, function and byte count take 3 bytes, the 16 registers 32 and the CRC
                // 2.
                QCOMPARE(reply->bytes.size(), 37);
                QVERIFY(RtuFrame::crcMatches(reply->bytes));
                // The model text starts at byte 3, after the header, and its digits follow the
                // five characters "QLIX-"; the next line checks the whole text against them.
                const int model = reply->bytes.mid(8, 4).toInt();
                QCOMPARE(reply->bytes.mid(3, 10), QStringLiteral("QLIX-%1R").arg(model).toLatin1());
                // Register 12 is in bytes 27 and 28, and bits 3 to 5 of the low byte hold the rate
                // code. For 0x18, 24 & 56 is 24 and the shift makes it 3, the index of 9600. The
                // casts keep bytes above 127, such as address 254, from turning negative where
                // char is signed.
                found << ModuleSpec{model, quint8(reply->bytes.at(0)), rates.at((quint8(reply->bytes.at(28)) & 56) >> 3)};
            }
        }
        // With equal sizes, and each module of the demo contained in the list, none was found
        // twice and nothing else answered.
        QCOMPARE(found.size(), demoModules().size());
        for (const ModuleSpec &spec : demoModules())
            QVERIFY(found.contains(spec));
    }

    void moduleSpecs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("thermocouple") << QStringLiteral("2424:17:9600") << true;
        QTest::newRow("28800") << QStringLiteral("2961:254:28800") << true;
        QTest::newRow("unknown model") << QStringLiteral("2999:1:9600") << false;
        QTest::newRow("address 0") << QStringLiteral("2424:0:9600") << false;
        QTest::newRow("address 255") << QStringLiteral("2424:255:9600") << false;
        QTest::newRow("odd rate") << QStringLiteral("2424:1:14400") << false;
        QTest::newRow("no rate") << QStringLiteral("2424:1") << false;
        QTest::newRow("words") << QStringLiteral("a:b:c") << false;
        // QString's own number conversion takes a sign and surrounding blanks, so this row and the
        // two with blanks hold the parser to digits alone.
        QTest::newRow("signed address") << QStringLiteral("2117:+1:9600") << false;
        QTest::newRow("blank in the address") << QStringLiteral("2117: 1:9600") << false;
        QTest::newRow("blank after the rate") << QStringLiteral("2117:1:9600 ") << false;
        QTest::newRow("settings for a rate") << QStringLiteral("2117:1:9600,n,8,1") << false;
        // The optional fourth field is in whole milliseconds. 0 is accepted and 1001 is not, and a
        // colon with nothing after it is an error, not the same as leaving the field out.
        QTest::newRow("answering 30 ms late") << QStringLiteral("2412:6:9600:30") << true;
        QTest::newRow("answering at once") << QStringLiteral("2412:6:9600:0") << true;
        QTest::newRow("latency over a second") << QStringLiteral("2412:6:9600:1001") << false;
        QTest::newRow("latency missing") << QStringLiteral("2412:6:9600:") << false;
        QTest::newRow("latency in seconds") << QStringLiteral("2412:6:9600:0.03") << false;
    }

    void moduleSpecs()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<ModuleSpec> spec = ModuleSpec::parse(text);
        QCOMPARE(spec.has_value(), valid);
        // A refused text has no spec to read; everything below needs one.
        if (!valid)
            return;
        // The text is built again from the parsed fields, so a field that was misread or dropped
        // shows as a difference. A latency of 0 must come back as ":0", which is why it is tested
        // for presence and not for being nonzero.
        QString shown = QStringLiteral("%1:%2:%3").arg(spec->model).arg(spec->address).arg(spec->baud);
        if (spec->latency)
            shown += QStringLiteral(":%1").arg(spec->latency->count());
        QCOMPARE(shown, text);
    }

    // Each refusal names what is wrong, in the language of the program's other messages.
    void moduleSpecRefusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        // When the text does not have the right form at all, the message explains how to write it;
        // the other rows have the right form and are told which value was refused.
        QTest::newRow("words") << "a:b:c" << "须写作 型号:地址:波特率[:延迟]，都用十进制数字，例如 2412:6:9600 或 2412:6:9600:30";
        QTest::newRow("unknown model") << "2999:1:9600" << "没有型号 2999";
        QTest::newRow("address 255") << "2424:255:9600" << "地址 255 不在 1 到 254 之间";
        QTest::newRow("odd rate") << "2424:1:14400" << "没有模块使用 14400 波特";
    }

    void moduleSpecRefusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        QString said;
        // The second argument is optional and receives the reason when the text is refused.
        QVERIFY(!ModuleSpec::parse(text, &said));
        QCOMPARE(said, why);
    }

private:
    // Replaced in every init, so module pointers and references are kept only inside the test that
    // added them.
    std::unique_ptr<VirtualBus> bus;
};

// These tests open no windows, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestSimModule)
#include "test_simmodule.moc"
