// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/displaypattern.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {

// A row formats either a double (format) or an integer count of 10^-decimals (formatFixed).
void valueRow(const char *name, const QString &pattern, double value, const QString &expected)
{
    // The double stored in the QVariant later sends the row to format(), so the 0 for unitDecimals
    // is a filler that is not read.
    QTest::newRow(name) << pattern << QVariant(value) << 0 << expected;
}

// The value tested is units divided by ten to the power unitDecimals: 253 with 1 stands for 25.3.
void unitsRow(const char *name, const QString &pattern, qint64 units, int unitDecimals, const QString &expected)
{
    QTest::newRow(name) << pattern << QVariant(units) << unitDecimals << expected;
}

// The type stored in the QVariant picks the method under test: a double goes to format(), the
// qint64 of a unitsRow to formatFixed().
QString formatted(const QString &pattern, const QVariant &value, int unitDecimals)
{
    const DisplayPattern p(pattern);
    return value.typeId() == QMetaType::Double ? p.format(value.toDouble())
                                               : p.formatFixed(value.toLongLong(), unitDecimals);
}

// Each 0 before the point is a place filled with a zero if no digit falls there, the places after
// it are a fixed count, and the unit is copied as text: 5.0 gives 05.0000V, 123.45678 gives
// 123.4568V.
const QString Volts = QStringLiteral("00.0000V");
const QString MilliAmps = QStringLiteral("00.0000mA");
const QString Tenths = QStringLiteral("000.0\u2103");
// The sign in these two patterns is literal text, so a temperature below zero takes RtdMinus and
// its magnitude.
const QString RtdPlus = QStringLiteral("+000.0 \u2103");
const QString RtdMinus = QStringLiteral("-000.0 \u2103");
const QString KiloHertz = QStringLiteral("######.0000 KHz");
const QString Count = QStringLiteral("00000");

} // namespace

class TestDisplayPattern : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each row and test function, even when a failed check returned early,
    // so the German default set below cannot leak into other tests.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The columns must keep the order in which valueRow and unitsRow stream their values, since
    // they are matched by position.
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("unitDecimals");
        QTest::addColumn<QString>("expected");

        // Voltage and current inputs, readings as the range formulas give them.
        valueRow("0-5V raw 13107", Volts, 1.0, "01.0000V");
        valueRow("0-5V raw 65535", Volts, 5.0, "05.0000V");
        valueRow("0-10V raw 65535", Volts, 10.0, "10.0000V");
        valueRow("+-5V raw 0", Volts, -5.0, "-05.0000V");
        valueRow("+-10V raw 0", Volts, -10.0, "-10.0000V");
        // 32767 * 20 / 65535 - 10 is about -0.00015259, or 1.53 units of the last place, which
        // rounds to 2.
        valueRow("+-10V raw 32767", Volts, -0.00015259021896696422, "-00.0002V");
        valueRow("+-10V raw 49151", Volts, 4.999923704890516, "04.9999V");
        valueRow("+-5V raw 32767", Volts, -7.629510948348211e-05, "-00.0001V");
        valueRow("+-5V raw 32768", Volts, 7.629510948348211e-05, "00.0001V");
        valueRow("0-20mA raw 13107", MilliAmps, 4.0, "04.0000mA");
        valueRow("4-20mA raw 0", MilliAmps, 0.0, "00.0000mA");

        // Per-channel voltage ranges.
        valueRow("0-+10V raw 32768", Volts, 5.0000762951094835, "05.0001V");
        // Here the divisor is 32768, so the middle code is exactly zero, while raw 65535 gives
        // 32767 / 32768 * 5, just under 5.
        valueRow("+-5V/32768 raw 32768", Volts, 0.0, "00.0000V");
        valueRow("+-5V/32768 raw 65535", Volts, 4.999847412109375, "04.9998V");
        valueRow("+-10V/32768 raw 65535", Volts, 9.99969482421875, "09.9997V");

        // Exact ties round away from zero, not to even; near-ties by the double's exact value.
        valueRow("tie up", Volts, 4.53125, "04.5313V");
        valueRow("tie down", Volts, -4.53125, "-04.5313V");
        // 0.03125 is exact in binary and makes 312.5 units; rounding half to even would give 312.
        valueRow("tie on an even last digit", Volts, 0.03125, "00.0313V");
        valueRow("0.00015 lies below its tie", Volts, 0.00015, "00.0001V");
        valueRow("0.00025 lies above its tie", Volts, 0.00025, "00.0003V");
        // The rounded products of these two are exactly 3.5 and 1.5; the exact ones are below.
        valueRow("0.00035 lies below its tie", Volts, 0.00035, "00.0003V");
        // The double nearest 0.15 is slightly smaller than 0.15. Multiplying it by ten first would
        // round to exactly 1.5 and show 000.2.
        valueRow("0.15 lies below its tie", Tenths, 0.15, QStringLiteral("000.1\u2103"));
        valueRow("half a count", Count, 0.5, "00001");
        valueRow("two and a half counts", Count, 2.5, "00003");
        valueRow("minus two and a half counts", Count, -2.5, "-00003");
        valueRow("rounding carries into a new digit", Volts, 9.99996, "10.0000V");
        // This is 0.4 of a unit. The sign has to be settled after rounding, or the text would be
        // -00.0000V.
        valueRow("negative rounding to zero has no sign", Volts, -0.00004, "00.0000V");
        valueRow("negative zero", Volts, -0.0, "00.0000V");
        valueRow("more integer digits than places", Volts, 123.45678, "123.4568V");
        // 1e20 volts make 1e24 units, more than a 64-bit integer holds, yet all the digits must
        // come out.
        valueRow("beyond 2^53 units", Volts, 1e20, "100000000000000000000.0000V");
        valueRow("not a number", Volts, std::numeric_limits<double>::quiet_NaN(), "nanV");

        // Thermocouple temperatures in tenths; the module's registers are never negative.
        unitsRow("thermocouple 253", Tenths, 253, 1, QStringLiteral("025.3\u2103"));
        unitsRow("thermocouple 0", Tenths, 0, 1, QStringLiteral("000.0\u2103"));
        unitsRow("thermocouple 9", Tenths, 9, 1, QStringLiteral("000.9\u2103"));
        unitsRow("thermocouple 12345", Tenths, 12345, 1, QStringLiteral("1234.5\u2103"));
        unitsRow("thermocouple 65534", Tenths, 65534, 1, QStringLiteral("6553.4\u2103"));
        unitsRow("thermocouple 65436", Tenths, 65436, 1, QStringLiteral("6543.6\u2103"));
        unitsRow("cold junction 65535", Tenths, 65535, 1, QStringLiteral("6553.5\u2103"));
        valueRow("thermocouple 65436 as a double", Tenths, 6543.6, QStringLiteral("6543.6\u2103"));
        unitsRow("negative tenths", Tenths, -123, 1, QStringLiteral("-012.3\u2103"));

        // RTD temperatures: the sign of the pattern is a literal; the value is never negative.
        valueRow("RTD raw 0", RtdPlus, 0.0, QStringLiteral("+000.0 \u2103"));
        valueRow("RTD raw 253", RtdPlus, 25.3, QStringLiteral("+025.3 \u2103"));
        valueRow("RTD raw 8500", RtdPlus, 850.0, QStringLiteral("+850.0 \u2103"));
        valueRow("RTD raw 32761", RtdPlus, 3276.1, QStringLiteral("+3276.1 \u2103"));
        // The value is zero but the minus stays, because it belongs to the pattern and not to the
        // number.
        valueRow("RTD raw 32762", RtdMinus, 0.0, QStringLiteral("-000.0 \u2103"));
        valueRow("RTD raw 32885", RtdMinus, 12.3, QStringLiteral("-012.3 \u2103"));
        valueRow("RTD raw 65535", RtdMinus, 3277.3, QStringLiteral("-3277.3 \u2103"));
        unitsRow("RTD raw 32885 in tenths", RtdMinus, 123, 1, QStringLiteral("-012.3 \u2103"));
        // A negative value brings its own minus, which follows the literal plus instead of
        // replacing it.
        valueRow("minus after a literal sign", RtdPlus, -12.3, QStringLiteral("+-012.3 \u2103"));

        // Frequencies: hertz are thousandths of a kilohertz; '#' leaves no leading zero.
        unitsRow("frequency 0", KiloHertz, 0, 3, ".0000 KHz");
        unitsRow("frequency 500", KiloHertz, 500, 3, ".5000 KHz");
        unitsRow("frequency 999", KiloHertz, 999, 3, ".9990 KHz");
        unitsRow("frequency 1000", KiloHertz, 1000, 3, "1.0000 KHz");
        unitsRow("frequency 12345", KiloHertz, 12345, 3, "12.3450 KHz");
        unitsRow("frequency 65535", KiloHertz, 65535, 3, "65.5350 KHz");
        valueRow("frequency 999 as a double", KiloHertz, 0.999, ".9990 KHz");
        unitsRow("negative below one", KiloHertz, -500, 3, "-.5000 KHz");

        // Counts.
        unitsRow("count 0", Count, 0, 0, "00000");
        unitsRow("count 7", Count, 7, 0, "00007");
        unitsRow("count 4660", Count, 4660, 0, "04660");
        unitsRow("count 65535", Count, 65535, 0, "65535");
        unitsRow("count past five digits", Count, 123456, 0, "123456");

        // Integer values with more decimals than the pattern round as doubles do.
        unitsRow("units tie", Volts, 15, 5, "00.0002V");
        // 15 units of 10^-5 are exactly 0.00015, a true tie that rounds away from zero. The double
        // 0.00015 above lies below the tie and gives 00.0001V.
        unitsRow("units negative tie", Volts, -15, 5, "-00.0002V");
        unitsRow("units below the tie", Volts, 14, 5, "00.0001V");
        unitsRow("units tie on counts", Count, 12345, 1, "01235");
        unitsRow("units carry", Volts, 999995, 5, "10.0000V");
        unitsRow("units rounding to zero", Count, -4, 1, "00000");
        // Ten to the 19th no longer fits a signed 64-bit integer; the value is about 0.92234.
        unitsRow("largest units", Volts, std::numeric_limits<qint64>::max(), 19, "00.9223V");
        // The magnitude here is one more than the largest qint64, so negating it in that type
        // would overflow.
        unitsRow("smallest units", Count, std::numeric_limits<qint64>::min(), 0, "-9223372036854775808");
        // Ten to the 25th exceeds even an unsigned 64-bit integer; the value, about 0.0000009,
        // must still round to zero.
        unitsRow("units far below the last place", Count, std::numeric_limits<qint64>::max(), 25, "00000");
    }

    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(int, unitDecimals);
        QFETCH(QString, expected);
        QCOMPARE(formatted(pattern, value, unitDecimals), expected);
    }

    // A German desktop writes 5,0000 and 12.345: the panels must not.
    void ignoresTheDesktopLocale()
    {
        // The default must change before the DisplayPattern objects below are made, so that a
        // locale picked up at construction would be caught as well as one used while formatting.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(QLocale().toString(5.0, 'f', 4), QStringLiteral("5,0000")); // the locale is in effect
        QCOMPARE(DisplayPattern(Volts).format(5.0), QStringLiteral("05.0000V"));
        QCOMPARE(DisplayPattern(Volts).format(-4.53125), QStringLiteral("-04.5313V"));
        QCOMPARE(DisplayPattern(Volts).format(1e20), QStringLiteral("100000000000000000000.0000V"));
        QCOMPARE(DisplayPattern(KiloHertz).formatFixed(65535, 3), QStringLiteral("65.5350 KHz"));
        QCOMPARE(DisplayPattern(Count).formatFixed(12345, 0), QStringLiteral("12345"));
    }
};

QTEST_APPLESS_MAIN(TestDisplayPattern)
#include "test_displaypattern.moc"
