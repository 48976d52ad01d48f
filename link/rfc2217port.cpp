// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/rfc2217port.h"

#include "link/logging.h"

#include <QTimer>

using namespace std::chrono;
using namespace Telnet;

namespace {

// These are only marked for translation here; tr() looks them up where they are used, so the
// context string has to stay the class name.
constexpr char NoBinary[] = QT_TRANSLATE_NOOP("Rfc2217Port", "服务器不接受二进制传输");
constexpr char NoComPort[] = QT_TRANSLATE_NOOP("Rfc2217Port", "服务器不支持 RFC 2217 串口控制");
constexpr char RateRefused[] = QT_TRANSLATE_NOOP("Rfc2217Port", "服务器不接受波特率 %1（回答 %2）");
constexpr char FramingRefused[] = QT_TRANSLATE_NOOP("Rfc2217Port", "服务器不接受 8 个数据位、无校验、1 个停止位");
constexpr char BadTelnet[] = QT_TRANSLATE_NOOP("Rfc2217Port", "服务器发来的 Telnet 序列无效（%1）");

constexpr quint8 DataBits = 8;

} // namespace

Rfc2217Port::Rfc2217Port(NetLine line, QObject *parent)
    : NetPort(std::move(line), parent)
    , settle_(new QTimer(this))
{
    settle_->setObjectName(QStringLiteral("settingsSettle"));
    settle_->setSingleShot(true);
    connect(settle_, &QTimer::timeout, this, [this] {
        // Checked again because the port may have closed while the timer ran.
        if (portOpen() && agreed_ == Everything)
            ready();
    });
}

// Clears what an earlier connection left, so that neither a half-read Telnet sequence nor old
// agreements count for the new one. The rate is remembered as sent, for comparison with the
// server's answer, and the clock starts before sending so that it covers the whole round trip. The
// settings go out together with the offers, without waiting for the server to agree.
void Rfc2217Port::connected()
{
    reader_ = {};
    settle_->stop();
    agreed_ = 0;
    answered_.clear();
    rateAsked_ = quint32(baudRate());
    settingsSent_.start();
    sendNow(negotiation(Will, Binary) + negotiation(Do, Binary) + negotiation(Will, ComPortOption)
            + setBaudRate(rateAsked_) + setByte(SetDataSize, DataBits) + setByte(SetParity, NoParity)
            + setByte(SetStopSize, OneStopBit));
}

// Byte 0xFF begins a command in Telnet, so it cannot travel in a frame as it is. This step cannot
// fail, and the reason is left unset.
std::optional<QByteArray> Rfc2217Port::framed(const QByteArray &rtu, QString &)
{
    return escaped(rtu);
}

void Rfc2217Port::fromServer(const QByteArray &bytes)
{
    // The reader is kept between calls, and commands are handled before the data of the same
    // chunk. Each command may close the port, hence the checks in the loop and after it.
    const Chunk chunk = reader_.read(bytes);
    for (const Command &command : chunk.commands) {
        if (!portOpen())
            return; // a refusal closed the port
        negotiated(command);
    }
    if (!portOpen())
        return;
    if (chunk.violation) {
        protocolBroken(tr(BadTelnet).arg(*chunk.violation));
        return;
    }
    // What the device sent before the line was set up is no answer to anything.
    if (isReady() && !chunk.data.isEmpty())
        deliver(chunk.data);
}

// DO for binary or COM port control is the server accepting what connected() offered, so it gets
// no reply. Suppress-go-ahead is accepted in both directions; other options are declined.
void Rfc2217Port::negotiated(const Command &command)
{
    switch (command.verb) {
    case Do:
        if (command.option == Binary)
            agree(BinaryToServer);
        else if (command.option != ComPortOption && command.option != SuppressGoAhead)
            answerOnce(Wont, command.option);
        else if (command.option == SuppressGoAhead)
            answerOnce(Will, SuppressGoAhead);
        break;
    case Will:
        if (command.option == Binary)
            agree(BinaryFromServer);
        else if (command.option == SuppressGoAhead)
            answerOnce(Do, SuppressGoAhead);
        else
            answerOnce(Dont, command.option);
        break;
    case Dont:
    case Wont:
        // The port cannot work without these two, so their refusal fails it; a refusal of another
        // option is passed over.
        if (command.option == Binary)
            protocolBroken(tr(NoBinary));
        else if (command.option == ComPortOption)
            protocolBroken(tr(NoComPort));
        break;
    case Sb:
        if (command.option == ComPortOption)
            answered(command.value);
        break;
    default:
        break;
    }
}

void Rfc2217Port::answered(const QByteArray &value)
{
    if (value.isEmpty())
        return;
    const auto command = quint8(value.at(0));
    const QByteArray setting = value.mid(1);
    switch (command) {
    case ServerOffset + SetBaudRate: {
        // An answer of another size is ignored, which leaves Rate unset and the port not ready.
        if (setting.size() != 4)
            return;
        // High byte first: 00 00 25 80 is 9600. The inner casts keep bytes from 0x80 up from being
        // sign-extended, and the outer ones make room for the shift by 24.
        const quint32 rate = quint32(quint8(setting.at(0))) << 24 | quint32(quint8(setting.at(1))) << 16
                             | quint32(quint8(setting.at(2))) << 8 | quint8(setting.at(3));
        if (rate != rateAsked_) {
            protocolBroken(tr(RateRefused).arg(rateAsked_).arg(rate));
            return;
        }
        // The rate's answer took a round trip through the server, as a reply will.
        sawRoundTrip(duration_cast<microseconds>(nanoseconds(settingsSent_.nsecsElapsed())));
        agree(Rate);
        return;
    }
    case ServerOffset + SetDataSize:
    case ServerOffset + SetParity:
    case ServerOffset + SetStopSize: {
        static constexpr quint8 Asked[] = {DataBits, NoParity, OneStopBit};
        // Relies on the three command codes being consecutive and in the same order as Asked and
        // the Agreed bits. Parity gives which = 1, so it is compared with NoParity and DataSize <<
        // 1 is the Parity bit.
        const int which = command - ServerOffset - SetDataSize;
        if (setting.size() != 1 || quint8(setting.at(0)) != Asked[which]) {
            protocolBroken(tr(FramingRefused));
            return;
        }
        agree(Agreed(DataSize << which));
        return;
    }
    case ServerOffset + FlowControlSuspend:
        setSuspended(true);
        return;
    case ServerOffset + FlowControlResume:
        setSuspended(false);
        return;
    default:
        // The line and modem state notifications, and answers to nothing asked.
        qCDebug(lcLink, "%s: COM port option %d read over", qUtf8Printable(line().url()), command);
        return;
    }
}

// Agreements may come in any order and more than once. The timer starts only when the last missing
// bit arrives, so a repeated answer does not begin the wait again.
void Rfc2217Port::agree(Agreed what)
{
    const bool wasReady = agreed_ == Everything;
    agreed_ |= what;
    if (!wasReady && agreed_ == Everything)
        settle_->start(Settle);
}

// A repeated request gets no second answer, which keeps two ends from acknowledging each other
// endlessly. The verb is part of the key, so answers about the two directions of one option are
// counted apart.
void Rfc2217Port::answerOnce(quint8 verb, quint8 option)
{
    const auto key = quint16(verb << 8 | option);
    if (answered_.contains(key))
        return;
    answered_.insert(key);
    sendNow(negotiation(verb, option));
}
