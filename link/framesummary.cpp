#include "link/framesummary.h"

#include "link/frames.h"

#include <QStringList>

#include <array>

namespace FrameSummary {
namespace {

constexpr quint8 ExceptionFlag = 0x80;
constexpr quint16 CoilOn = 0xFF00;
constexpr quint16 CoilOff = 0x0000;

struct ReadFunction {
    quint8 code;
    const char16_t *name; // of what it reads
};
const std::array<ReadFunction, 3> ReadFunctions{{
    {Frames::ReadDiscreteInputs, u"离散输入"},
    {Frames::ReadHoldingRegisters, u"保持寄存器"},
    {Frames::ReadInputRegisters, u"输入寄存器"},
}};

struct ExceptionCode {
    quint8 code;
    const char16_t *meaning;
};
const std::array<ExceptionCode, 4> ExceptionCodes{{
    {0x01, u"非法功能"},
    {0x02, u"非法数据地址"},
    {0x03, u"非法数据值"},
    {0x04, u"从站设备故障"},
}};

// Bytes of a frame by position; multi-byte fields go high byte first.
class FrameView
{
public:
    explicit FrameView(const QByteArray &bytes) : bytes_(bytes) {}
    [[nodiscard]] int size() const { return int(bytes_.size()); }
    [[nodiscard]] quint8 byte(int i) const { return quint8(bytes_.at(i)); }
    [[nodiscard]] quint16 word(int i) const { return quint16(byte(i) << 8 | byte(i + 1)); }
    [[nodiscard]] const QByteArray &bytes() const { return bytes_; }

private:
    const QByteArray &bytes_;
};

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
        return QStringLiteral("广播，%1").arg(what);
    return QStringLiteral("地址 %1，%2").arg(QString::number(address), what);
}

// Upper-case hex, zero-filled: "0x0018", "02".
QString hex(int value, int digits)
{
    return QString::number(value, 16).rightJustified(digits, u'0').toUpper();
}

QString incomplete(const QString &what, int expected, int received)
{
    return QStringLiteral("%1不完整：应为 %2 字节，收到 %3 字节").arg(what).arg(expected).arg(received);
}

// "0～15（16 个）"
QString range(int first, int count)
{
    if (count <= 1)
        return QStringLiteral("%1（%2 个）").arg(first).arg(count);
    return QStringLiteral("%1～%2（%3 个）").arg(first).arg(first + count - 1).arg(count);
}

// The write of a coil or a register, as the request carries it and the echo repeats it.
QString singleWrite(const FrameView &frame)
{
    const quint16 target = frame.word(2);
    const quint16 value = frame.word(4);
    if (frame.byte(1) == Frames::WriteSingleRegister)
        return QStringLiteral("写寄存器 %1 = %2（0x%3）").arg(target).arg(value).arg(hex(value, 4));
    if (value == CoilOn || value == CoilOff)
        return QStringLiteral("写线圈 %1 = %2").arg(target).arg(value == CoilOn ? u"ON" : u"OFF");
    return QStringLiteral("写线圈 %1，无效的值 0x%2").arg(target).arg(hex(value, 4));
}

QString request(const FrameView &frame)
{
    const quint8 function = frame.byte(1);
    if (Frames::Ztor::isQuery(frame.bytes()))
        return QStringLiteral("zTOR 查询");
    if (frame.size() < 6)
        return incomplete(QStringLiteral("请求"), 8, frame.size());
    if (const ReadFunction *read = readFunction(function))
        return QStringLiteral("读%1 %2").arg(QString::fromUtf16(read->name), range(frame.word(2), frame.word(4)));
    if (function == Frames::WriteSingleCoil || function == Frames::WriteSingleRegister)
        return singleWrite(frame);
    return QStringLiteral("功能码 %1").arg(function);
}

QString exceptionReply(const FrameView &frame)
{
    const quint8 code = frame.byte(2);
    QString meaning = QStringLiteral("未知异常码");
    for (const ExceptionCode &known : ExceptionCodes)
        if (known.code == code)
            meaning = QString::fromUtf16(known.meaning);
    return QStringLiteral("异常应答（功能码 %1）：%2 %3").arg(frame.byte(1) & ~ExceptionFlag).arg(hex(code, 2), meaning);
}

QString bitsReply(const FrameView &frame, int byteCount)
{
    QStringList ones;
    for (int k = 0; k < 8 * byteCount; ++k)
        if (frame.byte(3 + k / 8) & (1 << (k % 8)))
            ones << QString::number(k);
    const QString bits = QStringLiteral("离散输入 %1 位").arg(8 * byteCount);
    if (ones.isEmpty())
        return QStringLiteral("%1，全为 0").arg(bits);
    return QStringLiteral("%1，为 1：%2").arg(bits, ones.join(u'、'));
}

QString registersReply(const FrameView &frame, const QString &table, int byteCount)
{
    QStringList values;
    for (int i = 0; i + 1 < byteCount; i += 2)
        values << QString::number(frame.word(3 + i));
    return QStringLiteral("%1 %2 个：%3").arg(table, QString::number(values.size()), values.join(u' '));
}

// The reply's layout and the length it needs: a read's byte count, an echo's eight bytes.
QString reply(const FrameView &frame)
{
    const quint8 function = frame.byte(1);
    int expected = 0;
    QString what;
    QString body;
    if (function & ExceptionFlag) {
        expected = 5;
        what = QStringLiteral("异常应答");
        if (frame.size() >= expected)
            body = exceptionReply(frame);
    } else if (const ReadFunction *read = readFunction(function)) {
        const int byteCount = frame.byte(2);
        expected = 5 + byteCount;
        const QString table = QString::fromUtf16(read->name);
        what = table + QStringLiteral("应答");
        if (frame.size() >= expected)
            body = function == Frames::ReadDiscreteInputs ? bitsReply(frame, byteCount) : registersReply(frame, table, byteCount);
    } else if (function == Frames::WriteSingleCoil || function == Frames::WriteSingleRegister) {
        expected = 8;
        what = QStringLiteral("回显");
        if (frame.size() >= expected)
            body = QStringLiteral("回显：%1").arg(singleWrite(frame));
    } else {
        return QStringLiteral("功能码 %1").arg(function);
    }
    if (body.isEmpty())
        return incomplete(what, expected, frame.size());
    if (frame.size() > expected)
        body += QStringLiteral("，多 %1 字节").arg(frame.size() - expected);
    return body;
}

} // namespace

QString describe(TrafficFrame::Direction direction, const QByteArray &bytes)
{
    const FrameView frame(bytes);
    // Fewer bytes than an address, a function and one more are no frame to read.
    if (frame.size() < 3)
        return QStringLiteral("只有 %1 字节，无法解析").arg(frame.size());
    return addressed(frame.byte(0), direction == TrafficFrame::Direction::Sent ? request(frame) : reply(frame));
}

} // namespace FrameSummary
