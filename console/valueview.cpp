// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/valueview.h"

#include <QCoreApplication>

#include <array>
#include <bit>
#include <cstdint>

namespace ValueViews {
namespace {

// Formats the registers or bits of a reply as rows of address and value. registerRows() makes one
// row per register in the 16-bit views and one per two neighbouring registers in the 32-bit views,
// while bitRows() needs no view. This array pairs each view with its caption, which is translated
// only when caption() is called, and all() hands out a span over it.
const std::array<Named, 8> Views{{
    {ValueView::Unsigned, QT_TRANSLATE_NOOP("ValueViews", "无符号十进制")},
    {ValueView::Signed, QT_TRANSLATE_NOOP("ValueViews", "有符号十进制")},
    {ValueView::Hex, QT_TRANSLATE_NOOP("ValueViews", "十六进制")},
    {ValueView::Binary, QT_TRANSLATE_NOOP("ValueViews", "二进制")},
    {ValueView::FloatHighFirst, QT_TRANSLATE_NOOP("ValueViews", "32 位浮点（高字在前）")},
    {ValueView::FloatLowFirst, QT_TRANSLATE_NOOP("ValueViews", "32 位浮点（低字在前）")},
    {ValueView::Int32HighFirst, QT_TRANSLATE_NOOP("ValueViews", "32 位整数（高字在前）")},
    {ValueView::Int32LowFirst, QT_TRANSLATE_NOOP("ValueViews", "32 位整数（低字在前）")},
}};

// Gives tr() the context "ValueViews", the one the captions above are marked with; under another
// context their translations would not be found.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ValueViews)
};

// Rests on the order of the enumerators: the 32-bit views must all stand from FloatHighFirst on,
// and the 16-bit ones before it.
bool pairs(ValueView view)
{
    return view >= ValueView::FloatHighFirst;
}

// "0000 0001 0010 0011": four-bit groups read as a hex digit is.
QString binary(quint16 value)
{
    const QString digits = QString::number(value, 2).rightJustified(16, u'0');
    return QStringList{digits.mid(0, 4), digits.mid(4, 4), digits.mid(8, 4), digits.mid(12, 4)}.join(u' ');
}

QString single(quint16 value, ValueView view)
{
    switch (view) {
    case ValueView::Signed:
        // The same bits read as signed: 65535 shows as -1.
        return QString::number(qint16(value));
    case ValueView::Hex:
        return QStringLiteral("0x%1").arg(QString::number(value, 16).rightJustified(4, u'0').toUpper());
    case ValueView::Binary:
        return binary(value);
    default:
        return QString::number(value);
    }
}

QString pair(quint16 firstRegister, quint16 secondRegister, ValueView view)
{
    const bool highFirst = view == ValueView::FloatHighFirst || view == ValueView::Int32HighFirst;
    // Widened before the shift, as a quint16 would be promoted to a signed int. High word first,
    // 0x3F80 and 0x0000 give 0x3F800000, the float 1; low word first, the same number arrives as
    // 0x0000, 0x3F80.
    const quint32 bits = highFirst ? quint32(firstRegister) << 16 | secondRegister : quint32(secondRegister) << 16 | firstRegister;
    if (view == ValueView::Int32HighFirst || view == ValueView::Int32LowFirst)
        return QString::number(std::bit_cast<std::int32_t>(bits));
    // Seven significant digits, what a float holds; the C locale's point whatever the desktop's.
    return QString::number(double(std::bit_cast<float>(bits)), 'g', 7);
}

} // namespace

QString Named::caption() const
{
    return Text::tr(name);
}

std::span<const Named> all()
{
    return Views;
}

QList<ValueRow> registerRows(quint16 first, const QList<quint16> &values, ValueView view)
{
    QList<ValueRow> rows;
    const int n = int(values.size());
    if (!pairs(view)) {
        for (int i = 0; i < n; ++i)
            rows << ValueRow{QString::number(first + i), single(values.at(i), view)};
        return rows;
    }
    // A register left over at the end still gets a row: three registers from address 10 give one
    // row for 10 and 11, and one for 12 saying that its partner is missing.
    for (int i = 0; i < n; i += 2) {
        if (i + 1 == n) {
            rows << ValueRow{QString::number(first + i), Text::tr("（缺下一个寄存器）")};
            break;
        }
        rows << ValueRow{Text::tr("%1～%2").arg(first + i).arg(first + i + 1),
                         pair(values.at(i), values.at(i + 1), view)};
    }
    return rows;
}

QList<ValueRow> bitRows(quint16 first, const QList<bool> &bits)
{
    QList<ValueRow> rows;
    for (int i = 0; i < bits.size(); ++i)
        rows << ValueRow{QString::number(first + i), bits.at(i) ? QStringLiteral("1") : QStringLiteral("0")};
    return rows;
}

} // namespace ValueViews
