// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/modulefacts.h"

#include <algorithm>

namespace ModuleFacts {
namespace {

// Builds the fixed tables of codes and models once, each on the first call of its function, and
// hands out references or pointers to them that stay valid until the program exits. A model's two
// texts are derived from its number here, and the finders scan that list. The grid text comes from
// the same function that formats raw identification bytes, so equal bytes give equal texts.
constexpr int ModelNumbers[] = {2117, 2238, 2239, 2246, 2371, 2412, 2418, 2424, 2427, 2533, 2961, 2974};
// Positions count from 0: "QLIX-" fills 0 to 4, the digits 5 to 8, and "R" stands at 9. A model
// number must therefore have four digits.
constexpr int FirstDigit = 5;
constexpr int LastDigit = 8;

QString printable(quint8 byte)
{
    if (byte >= 0x20 && byte < 0x7F)
        return QString(QChar(byte));
    // Two places, zero-filled: byte 0x0A gives \x0A. Only the digits are upper-cased, so the x
    // stays small.
    return QStringLiteral("\\x") + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

ModelId modelId(int number)
{
    const QString idText = QStringLiteral("QLIX-%1R").arg(number);
    return {number, idText, gridText(idText.toLatin1())};
}

} // namespace

QString gridText(const QByteArray &idText)
{
    QString text;
    for (int i = 0; i < idText.size(); ++i) {
        // The blank depends on position alone, so an unprintable byte at 5 to 8 gets one too. A
        // shorter text just ends early, and an empty one stays empty.
        if (i >= FirstDigit && i <= LastDigit)
            text += QLatin1Char(' ');
        text += printable(quint8(idText.at(i)));
    }
    return text;
}

const CodeTable &rangeTable2412()
{
    static const CodeTable table({
        {0, QStringLiteral("0～5V"), QStringLiteral("0-5 V")},
        {1, QStringLiteral("0～10V"), QStringLiteral("0-10 V")},
        {2, QStringLiteral("±5V"), QStringLiteral("±5 V")},
        {3, QStringLiteral("±10V"), QStringLiteral("±10 V")},
        {4, QStringLiteral("0～20mA"), QStringLiteral("0-20 mA")},
        {5, QStringLiteral("4～20mA"), QStringLiteral("4-20 mA")},
    });
    return table;
}

QStringList ranges2412()
{
    // The names are fetched anew on each call, so they follow a change of language; a list kept by
    // a caller does not.
    return rangeTable2412().texts();
}

QStringList rangeList2412()
{
    // Relies on the row order of rangeTable2412(): codes 0, 1 and 2 must stay in front.
    return ranges2412().mid(0, 3);
}

const CodeTable &ranges2418()
{
    // The Chinese names carry a plus sign, "0～+5V", unlike "0～5V" in rangeTable2412(), so a name
    // from one table may not be found in the other.
    static const CodeTable table({
        {0x20, QStringLiteral("0～+5V"), QStringLiteral("0-5 V")},
        {0x21, QStringLiteral("0～+10V"), QStringLiteral("0-10 V")},
        {0x22, QStringLiteral("±5V"), QStringLiteral("±5 V")},
        {0x23, QStringLiteral("±10V"), QStringLiteral("±10 V")},
    });
    return table;
}

const CodeTable &thermocoupleTypes()
{
    // A compensated type's code is the plain one less 0x20: type K is 0x31 plain and 0x11
    // compensated.
    static const CodeTable table({
        {0x30, QStringLiteral("J型热偶"), QStringLiteral("Type J")},
        {0x31, QStringLiteral("K型热偶"), QStringLiteral("Type K")},
        {0x32, QStringLiteral("T型热偶"), QStringLiteral("Type T")},
        {0x33, QStringLiteral("E型热偶"), QStringLiteral("Type E")},
        {0x34, QStringLiteral("R型热偶"), QStringLiteral("Type R")},
        {0x35, QStringLiteral("S型热偶"), QStringLiteral("Type S")},
        {0x36, QStringLiteral("B型热偶"), QStringLiteral("Type B")},
        {0x10, QStringLiteral("J型热偶+温补"), QStringLiteral("Type J + CJC")},
        {0x11, QStringLiteral("K型热偶+温补"), QStringLiteral("Type K + CJC")},
        {0x12, QStringLiteral("T型热偶+温补"), QStringLiteral("Type T + CJC")},
        {0x13, QStringLiteral("E型热偶+温补"), QStringLiteral("Type E + CJC")},
        {0x14, QStringLiteral("R型热偶+温补"), QStringLiteral("Type R + CJC")},
        {0x15, QStringLiteral("S型热偶+温补"), QStringLiteral("Type S + CJC")},
        {0x16, QStringLiteral("B型热偶+温补"), QStringLiteral("Type B + CJC")},
    });
    return table;
}

const CodeTable &rtdSensors()
{
    static const CodeTable table({
        {0x4000, QStringLiteral("Pt100")},
        {0x4100, QStringLiteral("Cu50")},
        {0x4200, QStringLiteral("Cu100")},
    });
    return table;
}

const CodeTable &outputRanges()
{
    // Codes 4 and 5 are swapped against rangeTable2412(): 4 is "4～20mA" here but "0～20mA" there,
    // so the tables cannot stand in for each other.
    static const CodeTable table({
        {0, QStringLiteral("0～+5V"), QStringLiteral("0-5 V")},
        {1, QStringLiteral("0～+10V"), QStringLiteral("0-10 V")},
        {2, QStringLiteral("±5V"), QStringLiteral("±5 V")},
        {3, QStringLiteral("±10V"), QStringLiteral("±10 V")},
        {4, QStringLiteral("4～20mA"), QStringLiteral("4-20 mA")},
        {5, QStringLiteral("0～20mA"), QStringLiteral("0-20 mA")},
        {6, QStringLiteral("0～24mA"), QStringLiteral("0-24 mA")},
    });
    return table;
}

const QList<ModelId> &models()
{
    // The list is const once filled, so it never reallocates and pointers to its elements hold.
    static const QList<ModelId> list = [] {
        QList<ModelId> ids;
        for (int number : ModelNumbers)
            ids << modelId(number);
        return ids;
    }();
    return list;
}

const ModelId *findModel(int number)
{
    const QList<ModelId> &ids = models();
    const auto id = std::find_if(ids.cbegin(), ids.cend(), [&](const ModelId &m) { return m.number == number; });
    // Points into the shared list; the caller must not delete it.
    return id == ids.cend() ? nullptr : &*id;
}

const ModelId *modelOfGridText(const QString &gridText)
{
    const QList<ModelId> &ids = models();
    const auto id = std::find_if(ids.cbegin(), ids.cend(), [&](const ModelId &m) { return m.gridText == gridText; });
    return id == ids.cend() ? nullptr : &*id;
}

} // namespace ModuleFacts
