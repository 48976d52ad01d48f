#include "link/traffictap.h"

#include "link/commport.h"
#include "link/crc.h"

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

void TrafficTap::sent(const CommPort &port, const QByteArray &bytes)
{
    record(port, TrafficFrame::Direction::Sent, bytes, TrafficFrame::Verdict::None);
}

void TrafficTap::taken(const CommPort &port, const QByteArray &bytes)
{
    record(port, TrafficFrame::Direction::Received, bytes,
           crcMatches(bytes) ? TrafficFrame::Verdict::CrcCorrect : TrafficFrame::Verdict::CrcWrong);
}

void TrafficTap::cutShort(const CommPort &port, const QByteArray &bytes)
{
    record(port, TrafficFrame::Direction::Received, bytes, TrafficFrame::Verdict::CutShort);
}

void TrafficTap::connectNotify(const QMetaMethod &signal)
{
    if (signal == frameSignal())
        listening_ = true;
}

void TrafficTap::record(const CommPort &port, TrafficFrame::Direction direction, const QByteArray &bytes,
                        TrafficFrame::Verdict verdict)
{
    if (bytes.isEmpty())
        return; // nothing moved
    if (!isSignalConnected(frameSignal())) {
        listening_ = false;
        return;
    }
    emit frame({QDateTime::currentMSecsSinceEpoch(), port.commPort(), port.deviceName(), direction, bytes, verdict});
}
