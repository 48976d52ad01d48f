// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/modbustcpport.h"

#include "link/frames.h"

#include <QTimer>

namespace {

// Carries the windows' RTU frames over a Modbus TCP connection. framed wraps each outgoing frame
// and remembers it as the one outstanding request; fromServer collects whole frames and gives them
// to take, which delivers the matching answer and passes over the rest. A timer bounds how long a
// begun frame may stay incomplete.
constexpr char CannotCarry[] = QT_TRANSLATE_NOOP("ModbusTcpPort", "%1 字节的帧不能经 Modbus TCP 发出");
constexpr char BadHeader[] = QT_TRANSLATE_NOOP("ModbusTcpPort", "网关发来的报文头不合规（%1）");
constexpr char FrameCut[] = QT_TRANSLATE_NOOP("ModbusTcpPort", "网关发来的报文在 %1 毫秒内没有发完");

} // namespace

ModbusTcpPort::ModbusTcpPort(NetLine line, QObject *parent)
    : NetPort(std::move(line), parent)
    , frameBound_(new QTimer(this))
{
    frameBound_->setObjectName(QStringLiteral("frameBound"));
    frameBound_->setSingleShot(true);
    connect(frameBound_, &QTimer::timeout, this,
            [this] { protocolBroken(tr(FrameCut).arg(FrameBound.count())); });
}

QByteArray ModbusTcpPort::wireHeader(Wire direction) const
{
    return direction == Wire::Sent ? sentHeader_ : receivedHeader_;
}

void ModbusTcpPort::connected()
{
    // A new connection is a new stream. The request outstanding is one written while it
    // opened, which goes now.
    reader_ = {};
    // The timer may still be running for a frame the old connection cut off, and would end the new
    // one.
    frameBound_->stop();
    ready();
}

std::optional<QByteArray> ModbusTcpPort::framed(const QByteArray &rtu, QString &why)
{
    // A new number for each frame keeps a late answer to an earlier request from matching.
    const std::optional<Mbap::Frame> frame = Mbap::fromRtu(rtu, ++transaction_);
    if (!frame) {
        why = tr(CannotCarry).arg(rtu.size());
        return std::nullopt;
    }
    // Nobody answers a broadcast.
    if (frame->unit == 0)
        outstanding_.reset();
    else
        outstanding_ = Outstanding{frame->transaction, frame->unit, quint8(frame->pdu.at(0))};
    sentHeader_ = frame->header;
    return Mbap::wire(*frame);
}

void ModbusTcpPort::fromServer(const QByteArray &bytes)
{
    const Mbap::Reader::Chunk chunk = reader_.read(bytes);
    // Frames completed ahead of a bad header are still taken before the violation is reported.
    for (const Mbap::Frame &frame : chunk.frames)
        take(frame);
    if (chunk.violation) {
        protocolBroken(tr(BadHeader).arg(*chunk.violation));
        return;
    }
    // A running timer is not restarted, so bytes that trickle in do not extend the bound.
    if (!reader_.midFrame())
        frameBound_->stop();
    else if (!frameBound_->isActive())
        frameBound_->start(FrameBound);
}

void ModbusTcpPort::take(const Mbap::Frame &frame)
{
    const QByteArray rtu = frame.rtu();
    // The outstanding request stays in place here, so its own answer can still come.
    if (!outstanding_ || frame.transaction != outstanding_->transaction || frame.unit != outstanding_->unit) {
        passOver(rtu, frame.header);
        return;
    }
    // Cleared before delivery, so a second copy of the answer is passed over.
    const Outstanding asked = *std::exchange(outstanding_, std::nullopt);
    const bool exception = frame.pdu.size() == 2 && quint8(frame.pdu.at(0)) == (asked.function | Frames::ExceptionFlag);
    // These two exceptions are not delivered although they match, and the request is no longer
    // outstanding afterwards.
    if (exception && (quint8(frame.pdu.at(1)) == PathUnavailable || quint8(frame.pdu.at(1)) == TargetFailedToRespond)) {
        passOver(rtu, frame.header);
        return;
    }
    // Set before deliver, so that wireHeader already belongs to the frame being handed on.
    receivedHeader_ = frame.header;
    deliver(rtu);
}
