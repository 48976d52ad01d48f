// SPDX-License-Identifier: GPL-3.0-or-later
// Temperature registers of the thermocouple and RTD modules to the texts their panels show
// and the numbers kept of them.

#include "readings/temperaturescale.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Names the conversion a row exercises, since the same raw value reads differently in each: 65535
// is a fault, 6553.5 or -3277.3.
enum class Register { ThermocoupleChannel, ColdJunction, Rtd };

ChannelReading reading(Register kind, quint16 raw)
{
    switch (kind) {
    case Register::ThermocoupleChannel:
        return TemperatureScale::thermocoupleChannel(raw);
    case Register::ColdJunction:
        return TemperatureScale::coldJunction(raw);
    case Register::Rtd:
        return TemperatureScale::rtd(raw);
    }
    // Each enumerator returns above; this covers a value outside the enum, where the function
    // still has to return something.
    return {};
}

} // namespace

// Makes Register known to Qt's meta-type system for the data column. The macro specialises a Qt
// template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Register)

class TestTemperatureScale : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void TestTemperatureScale::texts_data()
{
    QTest::addColumn<Register>("kind");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("fault");

    const auto tc = Register::ThermocoupleChannel;
    // Tenths of a degree, unsigned: nothing above 32767 is negative.
    QTest::newRow("tc 253") << tc << 253 << "025.3℃" << false;
    QTest::newRow("tc 0") << tc << 0 << "000.0℃" << false;
    QTest::newRow("tc 9") << tc << 9 << "000.9℃" << false;
    QTest::newRow("tc 999") << tc << 999 << "099.9℃" << false;
    QTest::newRow("tc 12345") << tc << 12345 << "1234.5℃" << false;
    QTest::newRow("tc 32768") << tc << 32768 << "3276.8℃" << false;
    QTest::newRow("tc 65436") << tc << 65436 << "6543.6℃" << false;
    // The highest raw value that is still a temperature; one more is the fault marker.
    QTest::newRow("tc 65534") << tc << 65534 << "6553.4℃" << false;
    QTest::newRow("tc 65535 is the fault marker") << tc << 65535 << "8888.8℃" << true;

    const auto cj = Register::ColdJunction;
    QTest::newRow("cold junction 243") << cj << 243 << "024.3℃" << false;
    // The same raw value that marks a fault on a channel is an ordinary reading here, and its
    // number is kept.
    QTest::newRow("cold junction 65535 has no fault test") << cj << 65535 << "6553.5℃" << false;

    const auto rtd = Register::Rtd;
    QTest::newRow("rtd 0") << rtd << 0 << "+000.0 ℃" << false;
    QTest::newRow("rtd 253") << rtd << 253 << "+025.3 ℃" << false;
    QTest::newRow("rtd 8500") << rtd << 8500 << "+850.0 ℃" << false;
    // The last value on the positive side; the next raw value starts again from zero with a minus.
    QTest::newRow("rtd 32761") << rtd << 32761 << "+3276.1 ℃" << false;
    // Below zero from 32762 on, not from 32768.
    QTest::newRow("rtd 32762") << rtd << 32762 << "-000.0 ℃" << false;
    QTest::newRow("rtd 32763") << rtd << 32763 << "-000.1 ℃" << false;
    QTest::newRow("rtd 32768") << rtd << 32768 << "-000.6 ℃" << false;
    // Below zero the magnitude is raw minus 32762, in tenths: 32885 - 32762 = 123, shown as
    // -012.3.
    QTest::newRow("rtd 32885") << rtd << 32885 << "-012.3 ℃" << false;
    QTest::newRow("rtd 65535") << rtd << 65535 << "-3277.3 ℃" << false;
}

void TestTemperatureScale::texts()
{
    QFETCH(Register, kind);
    QFETCH(int, raw);
    QFETCH(QString, expected);
    QFETCH(bool, fault);
    // The column is an int, and its values lie within 0 to 65535, so the narrowing loses nothing.
    const ChannelReading got = reading(kind, quint16(raw));
    QCOMPARE(got.shown, expected);
    QCOMPARE(got.raw, quint16(raw));
    QCOMPARE(got.unit, QStringLiteral("℃"));
    // The number kept is the one shown, sign included; a faulty sensor has none.
    if (fault) {
        QVERIFY(!got.number);
    } else {
        // The expected number is taken from the expected text: "-012.3 ℃" yields "-012.3" and so
        // -12.3. For "-000.0" it is negative zero, which compares equal to zero.
        const QString digits = QRegularExpression(QStringLiteral("[-+]?\\d+\\.\\d")).match(expected).captured();
        QVERIFY(got.number);
        QCOMPARE(*got.number, digits.toDouble());
    }
    // The fault test applies to thermocouple channels only; a cold junction at 65535 would
    // contradict its row.
    if (kind == Register::ThermocoupleChannel)
        QCOMPARE(TemperatureScale::isThermocoupleFault(quint16(raw)), fault);
}

QTEST_APPLESS_MAIN(TestTemperatureScale)
#include "test_temperaturescale.moc"
