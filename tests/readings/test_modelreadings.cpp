// SPDX-License-Identifier: GPL-3.0-or-later
// Each polled model's poll, sent to a simulated module whose inputs are pinned, read back
// channel by channel: the numbers and units kept are those the module holds.

#include "readings/modelreadings.h"

#include "link/replyverdict.h"
#include "sim/modeldescription.h"
#include "sim/simmodule.h"
#include "tests/support/bytes.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

// Checks model by model how register replies become channel readings and setting names, with a
// simulated module called directly in place of a line. A case pins an input, the model's own poll
// is framed and answered by the module, and the reply is decoded under the case's settings and
// compared with the expected text, number, unit and raw value. The second test takes the same
// route with the opening read, whose registers hold the setting codes. Request and module must
// both use address 1.
struct Case {
    const char *name;
    int model;
    std::function<void(SimModule &)> pin;
    QStringList settings;
    int channel;
    QString shown;
    double number; // NaN: none
    QString unit;
    quint16 raw;
};

// NaN is unequal even to itself, so a case without a number has to be recognised with std::isnan,
// not by comparison.
const double None = std::nan("");

// Built on the first call and kept, so the row index made by the data function picks the same case
// in the test, and references into the list stay valid.
const QList<Case> &cases()
{
    // Full scale is 65535 for the 2412: 32768 / 65535 × 10 V is 5.00008, shown as 05.0001V. A
    // single setting serves whichever 2412 channel is read, while the 2418 case lists six so that
    // entry 5 belongs to channel 5. A broken sensor still has a text and a unit but no number.
    static const QList<Case> table{
        {"2117 input 3 on", 2117, [](SimModule &m) { m.setDiscreteInput(3, true); }, {}, 3, "1", 1, "", 1},
        {"2117 input 15 off", 2117, [](SimModule &m) { m.setDiscreteInput(15, false); }, {}, 15, "0", 0, "", 0},
        {"2371 input 7 on", 2371, [](SimModule &m) { m.setDiscreteInput(7, true); }, {}, 7, "1", 1, "", 1},
        {"2412 under 0～10V", 2412, [](SimModule &m) { m.setInputRegister(2, 32768); }, {"0～10V"}, 2, "05.0001V",
         32768.0 / 65535 * 10000 / 1000, "V", 32768},
        {"2412 under 4～20mA", 2412, [](SimModule &m) { m.setInputRegister(0, 65535); }, {"4～20mA"}, 0, "20.0000mA", 20,
         "mA", 65535},
        {"2412 under no range", 2412, [](SimModule &m) { m.setInputRegister(1, 7); }, {"5V"}, 1, "", None, "", 7},
        {"2418 channel 5 ±10V", 2418, [](SimModule &m) { m.setInputRegister(5, 32768); },
         {"0～+5V", "0～+5V", "0～+5V", "0～+5V", "0～+5V", "±10V"}, 5, "00.0000V", 0, "V", 32768},
        {"2424 channel 0", 2424, [](SimModule &m) { m.setInputRegister(0, 1234); }, {}, 0, "123.4℃", 123.4, "℃", 1234},
        {"2424 broken sensor", 2424, [](SimModule &m) { m.setInputRegister(1, 65535); }, {}, 1, "8888.8℃", None, "℃",
         65535},
        {"2424 cold junction", 2424, [](SimModule &m) { m.setInputRegister(8, 251); }, {}, 8, "025.1℃", 25.1, "℃", 251},
        {"2427 below zero", 2427, [](SimModule &m) { m.setInputRegister(4, 32763); }, {}, 4, "-000.1 ℃", -0.1, "℃", 32763},
        {"2961 1500 Hz", 2961, [](SimModule &m) { m.setInputRegister(6, 1500); }, {}, 6, "1.5000 KHz", 1.5, "kHz", 1500},
        {"2974 counter 2", 2974, [](SimModule &m) { m.setHoldingRegister(10, 42); }, {}, 2, "00042", 42, "count", 42},
    };
    return table;
}

} // namespace

class TestModelReadings : public QObject
{
    Q_OBJECT

private slots:
    void pollsReadWhatTheModuleHolds_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    void pollsReadWhatTheModuleHolds()
    {
        QFETCH(int, index);
        const Case &c = cases().at(index);
        const ModelReadings *readings = ModelReadings::of(QString::number(c.model));
        QVERIFY(readings);
        const SimClock clock;
        // The lookup is dereferenced at once, so each model in the table must be one that
        // SimModels knows.
        SimModule module(*SimModels::find(c.model), 1, 9600, clock);
        c.pin(module);
        const EightByteRequest poll = readings->poll(1);
        const std::optional<QByteArray> reply = module.answer(frameOf(poll));
        QVERIFY(reply);
        // The reply is checked against its request first, so a decoding mismatch below cannot stem
        // from a malformed frame.
        QVERIFY(ReplyVerdict::of(poll, *reply).valid());

        const ChannelReadings decoded = readings->decode(RegisterReply(*reply), c.settings);
        // One reading for each channel; this also keeps the access by channel number within the
        // list.
        QCOMPARE(decoded.size(), readings->channels.size());
        const ChannelReading &got = decoded.at(c.channel);
        QCOMPARE(got.shown, c.shown);
        // Presence is compared before the value, so a number that should be missing fails here,
        // and the guard below never reads an empty optional.
        QCOMPARE(got.number.has_value(), !std::isnan(c.number));
        if (got.number)
            QCOMPARE(*got.number, c.number);
        QCOMPARE(got.unit, c.unit);
        QCOMPARE(got.raw, c.raw);
        // Of the models in the table only 2117 and 2371 have on/off channels, and the flag must
        // agree on all channels of a model, not just the pinned one.
        for (const ReadingChannel &channel : readings->channels)
            QCOMPARE(channel.digital, c.model == 2117 || c.model == 2371);
    }

    // What the panels read as they open gives the settings by name, "" for a code without one.
    void openingReadsGiveTheSettings_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2418 channel 0 ±10V") << 2418 << 16 << 0x23 << "±10V";
        // Setting codes start at register 16 for channel 0, so register 19 belongs to channel 3.
        QTest::newRow("2424 channel 3 K") << 2424 << 19 << 0x31 << "K型热偶";
    }

    void openingReadsGiveTheSettings()
    {
        QFETCH(int, model);
        QFETCH(int, reg);
        QFETCH(int, code);
        QFETCH(QString, expected);
        const ModelReadings *readings = ModelReadings::of(QString::number(model));
        // Both members are callables that may be empty, and calling an empty std::function throws.
        QVERIFY(readings && readings->openingRead && readings->settingsOf);
        const SimClock clock;
        SimModule module(*SimModels::find(model), 1, 9600, clock);
        // Setting the register reports whether the module took it; a refused write would leave the
        // old code to be read back.
        QVERIFY(module.setHoldingRegister(reg, quint16(code)));
        const std::optional<QByteArray> reply = module.answer(frameOf(readings->openingRead(1)));
        QVERIFY(reply);
        const QStringList settings = readings->settingsOf(RegisterReply(*reply));
        QCOMPARE(settings.size(), 8);
        // Registers 16 to 23 map to entries 0 to 7; register 19 gives entry 3.
        QCOMPARE(settings.at(reg - 16), expected);

        QByteArray unknown = *reply;
        // Bytes 0 to 2 are address, function and byte count, so byte 3 is the high and byte 4 the
        // low half of the first register.
        unknown[4] = char(0x7F); // register 16's low byte: no such code
        QCOMPARE(readings->settingsOf(RegisterReply(unknown)).at(0), QString());
    }
};

// No application object is needed: the module answers by a plain call, without port, timer or
// signal.
QTEST_APPLESS_MAIN(TestModelReadings)
#include "test_modelreadings.moc"
