// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/framesummary.h"

#include "link/frames.h"
#include "link/replyframing.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace FrameSummary {
namespace {

// The context of the summaries' texts.
struct Text {
    // Gives Text::tr the same context the tables below mark their texts with; under another one
    // their translations would not be found.
    Q_DECLARE_TR_FUNCTIONS(FrameSummary)
};

// The two values a coil write may carry; singleWrite reports anything else as invalid.
constexpr quint16 CoilOn = 0xFF00;
constexpr quint16 CoilOff = 0x0000;

struct ReadFunction {
    quint8 code;
    const char *name; // of what it reads
};
// The names are stored untranslated and go through Text::tr when a line is made, because no
// translator need be installed yet when this table is initialized.
const std::array<ReadFunction, 4> ReadFunctions{{
    {Frames::ReadCoils, QT_TRANSLATE_NOOP("FrameSummary", "线圈")},
    {Frames::ReadDiscreteInputs, QT_TRANSLATE_NOOP("FrameSummary", "离散输入")},
    {Frames::ReadHoldingRegisters, QT_TRANSLATE_NOOP("FrameSummary", "保持寄存器")},
    {Frames::ReadInputRegisters, QT_TRANSLATE_NOOP("FrameSummary", "输入寄存器")},
}};

struct ExceptionCode {
    quint8 code;
    const char *meaning;
};
// The codes have gaps (no 0x07, no 0x09), so the table is searched by code and not indexed.
const std::array<ExceptionCode, 9> ExceptionCodes{{
    {0x01, QT_TRANSLATE_NOOP("FrameSummary", "非法功能")},
    {0x02, QT_TRANSLATE_NOOP("FrameSummary", "非法数据地址")},
    {0x03, QT_TRANSLATE_NOOP("FrameSummary", "非法数据值")},
    {0x04, QT_TRANSLATE_NOOP("FrameSummary", "从站设备故障")},
    {0x05, QT_TRANSLATE_NOOP("FrameSummary", "确认，从站正在处理")},
    {0x06, QT_TRANSLATE_NOOP("FrameSummary", "从站设备忙")},
    {0x08, QT_TRANSLATE_NOOP("FrameSummary", "存储奇偶性差错")},
    {0x0A, QT_TRANSLATE_NOOP("FrameSummary", "网关路径不可用")},
    {0x0B, QT_TRANSLATE_NOOP("FrameSummary", "网关目标设备未响应")},
}};

// Bytes of a frame by position; multi-byte fields go high byte first.
class FrameView
{
public:
    // Only a reference is kept, so the byte array must outlive the view.
    explicit FrameView(const QByteArray &bytes) : bytes_(bytes) {}
    [[nodiscard]] int size() const { return int(bytes_.size()); }
    // The cast keeps bytes from 0x80 up positive; at() needs i below size(), which callers check
    // beforehand.
    [[nodiscard]] quint8 byte(int i) const { return quint8(bytes_.at(i)); }
    [[nodiscard]] quint16 word(int i) const { return quint16(byte(i) << 8 | byte(i + 1)); }
    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }

private:
    const QByteArray &bytes_;
};

// The pointer goes into the static table and stays valid; null means that the code is not one of
// the four reads.
const ReadFunction *readFunction(quint8 code)
{
    for (const ReadFunction &function : ReadFunctions)
        if (function.code == code)
            return &function;
    return nullptr;
}

QString addressed(quint8 address, const QString &what)
{
    if (address == 0)
        return Text::tr("广播，%1").arg(what);
    // Both arguments are filled in by one call, so a % sequence inside what is not taken for a
    // placeholder.
    return Text::tr("地址 %1，%2").arg(QString::number(address), what);
}

// Upper-case hex, zero-filled: "0x0018", "02".
QString hex(int value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, u'0').toUpper();
}

QString incomplete(const QString &what, int expected, int received)
{
    return Text::tr("%1不完整：应为 %2 字节，收到 %3 字节").arg(what).arg(expected).arg(received);
}

// "0～15（16 个）"
QString range(int first, int count)
{
    // A count of 0 would otherwise give a range that runs backwards, such as 5～4.
    if (count <= 1)
        return Text::tr("%1（%2 个）").arg(first).arg(count);
    return Text::tr("%1～%2（%3 个）").arg(first).arg(first + count - 1).arg(count);
}

bool isMultipleWrite(quint8 function)
{
    return function == Frames::WriteMultipleCoils || function == Frames::WriteMultipleRegisters;
}

// The write of a coil or a register, as the request carries it and the echo repeats it.
QString singleWrite(const FrameView &frame)
{
    const quint16 target = frame.word(2);
    const quint16 value = frame.word(4);
    if (frame.byte(1) == Frames::WriteSingleRegister)
        return Text::tr("写寄存器 %1 = %2（0x%3）").arg(target).arg(value).arg(hex(value, 4));
    if (value == CoilOn || value == CoilOff)
        return Text::tr("写线圈 %1 = %2").arg(target).arg(value == CoilOn ? u"ON" : u"OFF");
    return Text::tr("写线圈 %1，无效的值 0x%2").arg(target).arg(hex(value, 4));
}

// Where a write of several coils or registers goes, as the request carries it and the echo repeats it.
QString multipleTarget(const FrameView &frame)
{
    const QString table = frame.byte(1) == Frames::WriteMultipleCoils ? Text::tr("线圈") : Text::tr("寄存器");
    return Text::tr("写%1 %2").arg(table, range(frame.word(2), frame.word(4)));
}

// "为 1：0、2、15", or "全为 0": bit k of the data from byte at, least significant first,
// named first + k.
QString ones(const FrameView &frame, int at, int bits, int first)
{
    QStringList set;
    // With first = 100, k = 10 looks at bit 2 of the second data byte and is listed as 110. The
    // caller makes sure that the frame holds all the bits asked for.
    for (int k = 0; k < bits; ++k)
        if (frame.byte(at + k / 8) & (1 << (k % 8)))
            set << QString::number(first + k);
    if (set.isEmpty())
        return Text::tr("全为 0");
    return Text::tr("为 1：%1").arg(set.join(Text::tr("、", "between the items of a list")));
}

QString values(const FrameView &frame, int at, int byteCount)
{
    QStringList words;
    // A last odd byte is left out: a byteCount of 5 gives two words.
    for (int i = 0; i + 1 < byteCount; i += 2)
        words << QString::number(frame.word(at + i));
    return words.join(u' ');
}

// Address, function, first, count, byte count, the values, CRC.
QString multipleWrite(const FrameView &frame)
{
    constexpr int Head = 7;
    // This comes before byte(6) is read. Without the byte count the full length is unknown, so the
    // message names the least possible, 9 bytes.
    if (frame.size() < Head)
        return incomplete(Text::tr("请求"), Head + 2, frame.size());
    const int byteCount = frame.byte(6);
    const int expected = Head + byteCount + 2;
    if (frame.size() < expected)
        return incomplete(Text::tr("请求"), expected, frame.size());
    // The last data byte may be padded: 10 coils in 2 bytes show 10 bits, not 16. A coil count
    // larger than the data is cut to 8 * byteCount, which keeps ones() inside the bytes checked
    // above.
    if (frame.byte(1) == Frames::WriteMultipleCoils)
        return Text::tr("%1，%2").arg(multipleTarget(frame),
                                     ones(frame, Head, qMin(int(frame.word(4)), 8 * byteCount), frame.word(2)));
    return Text::tr("%1：%2").arg(multipleTarget(frame), values(frame, Head, byteCount));
}

QString request(const FrameView &frame)
{
    const quint8 function = frame.byte(1);
    // Tested before the Modbus layouts: the query also carries function 3 and, with its five
    // bytes, would be called an incomplete read.
    if (Frames::Ztor::isQuery(frame.bytes()))
        return Text::tr("zTOR 查询");
    // These requests vary in length and check it themselves, so they leave before the eight-byte
    // rule below.
    if (isMultipleWrite(function))
        return multipleWrite(frame);
    // Six bytes hold both fields, so a request that lacks only its CRC is still described; a
    // shorter one is measured against the full 8.
    if (frame.size() < 6)
        return incomplete(Text::tr("请求"), 8, frame.size());
    if (const ReadFunction *read = readFunction(function))
        return Text::tr("读%1 %2").arg(Text::tr(read->name), range(frame.word(2), frame.word(4)));
    if (function == Frames::WriteSingleCoil || function == Frames::WriteSingleRegister)
        return singleWrite(frame);
    return Text::tr("功能码 %1").arg(function);
}

QString exceptionReply(const FrameView &frame)
{
    const quint8 code = frame.byte(2);
    // Clearing the flag brings back the function asked for: 0x83 is shown as 3.
    return Text::tr("异常应答（功能码 %1）：%2").arg(frame.byte(1) & ~Frames::ExceptionFlag).arg(exception(code));
}

QString readReply(const FrameView &frame, const ReadFunction &read)
{
    const QString table = Text::tr(read.name);
    const int byteCount = frame.byte(2);
    // A reply names neither its first address nor how many bits were asked for. Bits are therefore
    // numbered from 0 within the reply, and the padding of the last byte counts too: 10 coils
    // asked for appear as 16 bits.
    if (read.code == Frames::ReadCoils || read.code == Frames::ReadDiscreteInputs)
        return Text::tr("%1 %2 位，%3").arg(table).arg(8 * byteCount).arg(ones(frame, 3, 8 * byteCount, 0));
    return Text::tr("%1 %2 个：%3").arg(table).arg(byteCount / 2).arg(values(frame, 3, byteCount));
}

// The reply's layout and the length it needs, by the rules every reply is framed with.
QString reply(const FrameView &frame)
{
    const quint8 function = frame.byte(1);
    // No length means no rule for this function, so only its code can be named.
    const std::optional<int> expected = ReplyFraming::wholeLength(frame.bytes());
    if (!expected)
        return Text::tr("功能码 %1").arg(function);
    const ReadFunction *read = readFunction(function);
    // The layouts below read fields by position, so a short frame has to leave here.
    if (frame.size() < *expected) {
        const QString what = function & Frames::ExceptionFlag ? Text::tr("异常应答")
                             : read                  ? Text::tr("%1应答").arg(Text::tr(read->name))
                                                     : Text::tr("回显");
        return incomplete(what, *expected, frame.size());
    }
    // The exception flag is looked at first; what is neither an exception nor a read is taken as
    // the echo of a write.
    QString body;
    if (function & Frames::ExceptionFlag)
        body = exceptionReply(frame);
    else if (read)
        body = readReply(frame, *read);
    else
        body = Text::tr("回显：%1").arg(isMultipleWrite(function) ? multipleTarget(frame) : singleWrite(frame));
    // Surplus bytes do not spoil the description: 10 bytes where 8 are expected are read as usual,
    // with 2 reported as extra.
    if (frame.size() > *expected)
        body += Text::tr("，多 %1 字节").arg(frame.size() - *expected);
    return body;
}

} // namespace

QString exceptionMeaning(quint8 code)
{
    for (const ExceptionCode &known : ExceptionCodes)
        if (known.code == code)
            return Text::tr(known.meaning);
    return Text::tr("未知异常码");
}

QString exception(quint8 code)
{
    return QStringLiteral("%1 %2").arg(hex(code, 2), exceptionMeaning(code));
}

// The direction has to come from the caller, because the same function code has two layouts: a
// read request carries first and count, its reply a byte count and data. The size check lets
// request() and reply() read the first three bytes; anything further they check themselves.
QString describe(TrafficFrame::Direction direction, const QByteArray &bytes)
{
    const FrameView frame(bytes);
    // Fewer bytes than an address, a function and one more are no frame to read.
    if (frame.size() < 3)
        return Text::tr("只有 %1 字节，无法解析").arg(frame.size());
    return addressed(frame.byte(0), direction == TrafficFrame::Direction::Sent ? request(frame) : reply(frame));
}

} // namespace FrameSummary
