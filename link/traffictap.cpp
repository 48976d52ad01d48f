// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/traffictap.h"

#include "link/crc.h"
#include "link/frames.h"

#include <QDateTime>
#include <QMetaMethod>

namespace {

const QMetaMethod &frameSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&TrafficTap::frame);
    return signal;
}

} // namespace

TrafficTap &TrafficTap::instance()
{
    static TrafficTap tap;
    return tap;
}

void TrafficTap::sent(int port, const QString &device, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        lastSent_.insert(port, bytes);
    record(port, device, TrafficFrame::Direction::Sent, bytes, TrafficFrame::Verdict::None);
}

void TrafficTap::taken(int port, const QString &device, const QByteArray &bytes)
{
    using enum TrafficFrame::Verdict;
    TrafficFrame::Verdict verdict = crcMatches(bytes) ? CrcCorrect : CrcWrong;
    // An answer comes from the address asked, with the function asked or its exception.
    const QByteArray asked = lastSent_.value(port);
    if (verdict == CrcCorrect && asked.size() >= 2
        && (bytes.at(0) != asked.at(0) || (quint8(bytes.at(1)) & ~Frames::ExceptionFlag) != quint8(asked.at(1))))
        verdict = Foreign;
    record(port, device, TrafficFrame::Direction::Received, bytes, verdict);
}

void TrafficTap::cutShort(int port, const QString &device, const QByteArray &bytes)
{
    record(port, device, TrafficFrame::Direction::Received, bytes, TrafficFrame::Verdict::CutShort);
}

void TrafficTap::connectNotify(const QMetaMethod &signal)
{
    if (signal == frameSignal())
        listening_ = true;
}

void TrafficTap::record(int port, const QString &device, TrafficFrame::Direction direction, const QByteArray &bytes,
                        TrafficFrame::Verdict verdict)
{
    if (bytes.isEmpty())
        return; // nothing moved
    if (!isSignalConnected(frameSignal())) {
        listening_ = false;
        return;
    }
    emit frame({QDateTime::currentMSecsSinceEpoch(), port, device, direction, bytes, verdict});
}
