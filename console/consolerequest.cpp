// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consolerequest.h"

#include "console/consolefunction.h"
#include "console/typednumber.h"
#include "link/typedtext.h"

#include <QRegularExpression>

namespace {

// Turns the texts of a request form into a checked Modbus request, or into one message about the
// first text that is wrong, and builds the frame to send. check() goes through slave, start, count
// and values in that order and returns at the first refusal, so a later step can build on what the
// earlier ones settled. frame() tests nothing itself: for a write it relies on check() having left
// one value per address.
constexpr int HighestItem = 0xFFFF;
constexpr int LowestSigned = -0x8000;

QString numberForms()
{
    return ConsoleRequest::tr("十进制、0x 开头的十六进制或 0b 开头的二进制");
}

// What a slave address is everywhere in the tool: a whole number 0 … 255 and nothing else.
std::optional<quint8> slaveOf(const QString &text)
{
    // Plain digits only, so "0x10" and "+1" are refused here although TypedNumber would take them.
    // Three digits keep toInt() far from overflowing; 256 to 999 fall to the second test.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,3}$"));
    if (!wholeNumber.match(text.trimmed()).hasMatch() || text.trimmed().toInt() > 255)
        return std::nullopt;
    return quint8(text.trimmed().toInt());
}

std::optional<int> inRange(const QString &text, qint64 lowest, qint64 highest)
{
    const std::optional<qint64> number = TypedNumber::parse(text);
    if (!number || *number < lowest || *number > highest)
        return std::nullopt;
    // The cast loses nothing as long as callers pass bounds that fit an int.
    return int(*number);
}

// A register's value: 0 … 65535, or -32768 … -1 for the same bits read as signed.
std::variant<QList<quint16>, QString> valuesOf(const QString &text, const ConsoleFunction &function)
{
    const QString accepted = function.bits()
                                 ? ConsoleRequest::tr("线圈的值为 0 或 1")
                                 : ConsoleRequest::tr("寄存器的值为 -32768 到 65535 之间的数，可写%1").arg(numberForms());
    const QString list = ConsoleRequest::tr("多个值以空格或逗号分隔");
    const QStringList items = TypedNumber::items(text);
    if (items.isEmpty())
        return ConsoleRequest::tr("写入值为空：%1，%2。").arg(accepted, list);
    QList<quint16> values;
    for (const QString &item : items) {
        const std::optional<int> value = function.bits() ? inRange(item, 0, 1) : inRange(item, LowestSigned, HighestItem);
        if (!value)
            return ConsoleRequest::tr("写入值%1无效：%2，%3。").arg(TypedText::quoted(item), accepted, list);
        // The cast keeps the low 16 bits, so -1 becomes 65535 and -32768 becomes 32768.
        values << quint16(*value);
    }
    return values;
}

} // namespace

const ConsoleFunction &ConsoleRequest::row() const
{
    return ConsoleFunction::of(function);
}

RequestFrame ConsoleRequest::frame() const
{
    switch (function) {
    case Frames::ReadCoils:
        return RequestFrame(Frames::readCoils(slave, first, count));
    case Frames::ReadDiscreteInputs:
        return RequestFrame(Frames::readDiscreteInputs(slave, first, count));
    case Frames::ReadHoldingRegisters:
        return RequestFrame(Frames::readHoldingRegisters(slave, first, count));
    case Frames::ReadInputRegisters:
        return RequestFrame(Frames::readInputRegisters(slave, first, count));
    case Frames::WriteSingleCoil:
        // first() needs a list that is not empty. check() ensures this for writes; a request
        // filled in by hand must do it too.
        return RequestFrame(Frames::writeSingleCoil(slave, first, values.first() != 0));
    case Frames::WriteSingleRegister:
        return RequestFrame(Frames::writeSingleRegister(slave, first, values.first()));
    case Frames::WriteMultipleCoils: {
        QList<bool> coils;
        for (const quint16 value : values)
            coils << (value != 0);
        return RequestFrame::writeMultipleCoils(slave, first, coils);
    }
    default:
        return RequestFrame::writeMultipleRegisters(slave, first, values);
    }
}

std::variant<ConsoleRequest, QString> ConsoleRequest::check(const RequestTexts &texts)
{
    const ConsoleFunction &function = ConsoleFunction::of(texts.function);
    ConsoleRequest request;
    request.function = function.code;

    const std::optional<quint8> slave = slaveOf(texts.slave);
    if (!slave) {
        return tr("从站地址%1无效：请输入 0 到 255 之间的整数（0 为广播，只用于写）。")
            .arg(TypedText::quoted(texts.slave.trimmed()));
    }
    if (*slave == 0 && !function.writes)
        return tr("从站地址 0 是广播，没有从站应答：%1请用 1 到 255 之间的地址。").arg(function.caption());
    request.slave = *slave;

    const std::optional<int> first = inRange(texts.first, 0, HighestItem);
    if (!first) {
        return tr("起始地址%1无效：请输入 0 到 65535 之间的数，可写%2。")
            .arg(TypedText::quoted(texts.first.trimmed()), numberForms());
    }
    request.first = quint16(*first);

    // A single write keeps this 1 and does not read the count text, so nothing left there can get
    // it refused.
    int count = 1;
    if (!function.single()) {
        const std::optional<int> typed = inRange(texts.count, 1, function.maxCount);
        if (!typed) {
            return tr("数量%1无效：%2一次为 1 到 %3 个。")
                .arg(TypedText::quoted(texts.count.trimmed()), function.caption())
                .arg(function.maxCount);
        }
        count = *typed;
    }
    // Worked out in int, so the sum cannot wrap at 16 bits: start 65526 with count 10 ends exactly
    // at 65535 and passes, start 65527 does not.
    if (*first + count - 1 > HighestItem) {
        return tr("起始地址 %1 起的 %2 个超出了地址 65535：请减小起始地址或数量。")
            .arg(*first)
            .arg(count);
    }
    request.count = quint16(count);

    // A read returns with its values empty, whatever the values text holds.
    if (!function.writes)
        return request;
    const auto values = valuesOf(texts.values, function);
    if (const QString *refusal = std::get_if<QString>(&values))
        return *refusal;
    request.values = std::get<QList<quint16>>(values);
    const int typed = int(request.values.size());
    if (function.single() && typed != 1)
        return tr("%1只写一个值：请只输入 1 个值（现有 %2 个）。").arg(function.caption()).arg(typed);
    if (typed != 1 && typed != count) {
        return tr("写入值有 %1 个，数量为 %2：请输入 1 个值（写到每个地址）或 %2 个值。")
            .arg(typed)
            .arg(count);
    }
    // One value is spread over the range: 5 with count 3 becomes 5, 5, 5. From here on the list's
    // size equals count.
    if (typed == 1)
        request.values = QList<quint16>(count, request.values.first());
    return request;
}
