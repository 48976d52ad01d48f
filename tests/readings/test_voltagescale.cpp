// SPDX-License-Identifier: GPL-3.0-or-later
// Raw readings of the voltage and current input modules as their panels show them.

#include "readings/voltagescale.h"

#include <QTest>

namespace {

const VoltageScale &scaleOf(int model)
{
    return model == 2412 ? VoltageScale::model2412() : VoltageScale::model2418();
}

// shown empty: the text names no range and nothing is shown.
void row(int model, const QString &range, quint16 raw, const QString &shown)
{
    const QString name = QStringLiteral("%1 %2 raw %3").arg(model).arg(range).arg(raw);
    QTest::newRow(qPrintable(name)) << model << range << raw << shown;
}

} // namespace

class TestVoltageScale : public QObject
{
    Q_OBJECT

private slots:
    void shown_data();
    void shown();
};

void TestVoltageScale::shown_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("range");
    QTest::addColumn<quint16>("raw");
    QTest::addColumn<QString>("shown");

    // One range for all channels; bipolar ranges divide by 65535, so no raw reads zero.
    row(2412, "0～5V", 13107, "01.0000V");
    row(2412, "0～5V", 65535, "05.0000V");
    row(2412, "0～5V", 0, "00.0000V");
    row(2412, "0～10V", 65535, "10.0000V");
    row(2412, "0～10V", 32768, "05.0001V");
    row(2412, "±5V", 0, "-05.0000V");
    row(2412, "±5V", 32767, "-00.0001V");
    row(2412, "±5V", 32768, "00.0001V");
    row(2412, "±5V", 65535, "05.0000V");
    row(2412, "±10V", 0, "-10.0000V");
    row(2412, "±10V", 32767, "-00.0002V");
    row(2412, "±10V", 49151, "04.9999V");
    row(2412, "±10V", 65535, "10.0000V");
    row(2412, "0～20mA", 13107, "04.0000mA");
    row(2412, "0～20mA", 65535, "20.0000mA");
    // "4～20mA" reads as "0～20mA": raw 0 is 0 mA, not 4 mA.
    row(2412, "4～20mA", 0, "00.0000mA");
    row(2412, "4～20mA", 13107, "04.0000mA");
    row(2412, "4～20mA", 32768, "10.0002mA");
    row(2412, "4～20mA", 65535, "20.0000mA");

    // A range per channel; bipolar ranges divide by 32768, so raw 32768 is exactly zero
    // and the top code reads one step short.
    row(2418, "0～+5V", 0, "00.0000V");
    row(2418, "0～+5V", 32768, "02.5000V");
    row(2418, "0～+5V", 65535, "05.0000V");
    row(2418, "0～+10V", 32768, "05.0001V");
    row(2418, "0～+10V", 65535, "10.0000V");
    row(2418, "±5V", 0, "-05.0000V");
    row(2418, "±5V", 32767, "-00.0002V");
    row(2418, "±5V", 32768, "00.0000V");
    row(2418, "±5V", 65535, "04.9998V");
    row(2418, "±10V", 0, "-10.0000V");
    row(2418, "±10V", 16384, "-05.0000V");
    row(2418, "±10V", 32767, "-00.0003V");
    row(2418, "±10V", 32768, "00.0000V");
    row(2418, "±10V", 65535, "09.9997V");
    // -4.53125 and +4.53125 exactly: ties round away from zero.
    row(2418, "±5V", 3072, "-04.5313V");
    row(2418, "±5V", 62464, "04.5313V");

    // Range texts are whole and exact, and each module knows only its own.
    row(2412, "0~5V", 13107, "");
    row(2412, "0～5v", 13107, "");
    row(2412, "0～5V ", 13107, "");
    row(2412, "+-5V", 0, "");
    row(2412, "", 0, "");
    row(2412, "0～+5V", 65535, "");
    row(2418, "0~+5V", 65535, "");
    row(2418, "0～+5v", 65535, "");
    row(2418, "±5v", 0, "");
    row(2418, "0～5V", 65535, "");
    row(2418, "0～20mA", 0, "");
}

void TestVoltageScale::shown()
{
    QFETCH(int, model);
    QFETCH(QString, range);
    QFETCH(quint16, raw);
    QFETCH(QString, shown);
    const std::optional<QString> text = scaleOf(model).shown(range, raw);
    QCOMPARE(text.has_value(), !shown.isEmpty());
    if (text)
        QCOMPARE(*text, shown);
}

QTEST_MAIN(TestVoltageScale)
#include "test_voltagescale.moc"
