// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/traffictap.h"

#include "link/crc.h"
#include "link/frames.h"
#include "link/mbapheader.h"

#include <QDateTime>
#include <QMetaMethod>

namespace {

// Turns the ports' reports into time-stamped TrafficFrame signals and judges each taken frame
// against the last request sent on the same port. sent() stores that request's bytes and header by
// port number, and taken() compares with them, so a request has to be reported before its reply.
// All four kinds of report end in record(), which drops empty frames and emits the rest. The
// listening flag rises in connectNotify() and falls in record() once the signal has no connection
// left.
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

void TrafficTap::sent(int port, const QString &device, const QByteArray &bytes, LineKind line, const QByteArray &header)
{
    // An empty send must not replace the request that later replies are compared with.
    if (!bytes.isEmpty()) {
        lastSent_.insert(port, bytes);
        lastSentHeader_.insert(port, header);
    }
    record({0, port, device, TrafficFrame::Direction::Sent, bytes, TrafficFrame::Verdict::None, line, header});
}

void TrafficTap::taken(int port, const QString &device, const QByteArray &bytes, LineKind line, const QByteArray &header)
{
    using enum TrafficFrame::Verdict;
    // The CRC of an mbtcp:// reply is the port's own: what came on the wire is its header.
    TrafficFrame::Verdict verdict = CrcWrong;
    if (line == LineKind::ModbusTcp)
        verdict = Mbap::replyFits(header, lastSentHeader_.value(port), bytes) ? MbapCorrect : MbapWrong;
    else if (crcMatches(bytes))
        verdict = CrcCorrect;
    // An answer comes from the address asked, with the function asked or its exception.
    const QByteArray asked = lastSent_.value(port);
    // Only a frame that passed its check can become Foreign; a wrong one keeps its verdict. After
    // a request 01 03, a reply 01 83 still fits, since clearing the exception bit of 83 gives 03,
    // while 02 03 or 01 04 is Foreign. With no request of two bytes or more on record, the verdict
    // stands.
    if ((verdict == CrcCorrect || verdict == MbapCorrect) && asked.size() >= 2
        && (bytes.at(0) != asked.at(0) || (quint8(bytes.at(1)) & ~Frames::ExceptionFlag) != quint8(asked.at(1))))
        verdict = Foreign;
    record({0, port, device, TrafficFrame::Direction::Received, bytes, verdict, line, header});
}

void TrafficTap::cutShort(int port, const QString &device, const QByteArray &bytes, LineKind line,
                          const QByteArray &header)
{
    record({0, port, device, TrafficFrame::Direction::Received, bytes, TrafficFrame::Verdict::CutShort, line, header});
}

void TrafficTap::passedOver(int port, const QString &device, const QByteArray &bytes, LineKind line,
                            const QByteArray &header)
{
    record({0, port, device, TrafficFrame::Direction::Received, bytes, TrafficFrame::Verdict::Foreign, line, header});
}

void TrafficTap::connectNotify(const QMetaMethod &signal)
{
    if (signal == frameSignal())
        listening_ = true;
}

void TrafficTap::record(TrafficFrame frame)
{
    if (frame.bytes.isEmpty())
        return; // nothing moved
    if (!isSignalConnected(frameSignal())) {
        listening_ = false;
        return;
    }
    // The callers pass 0 as the time; the real one is set here.
    frame.timeMs = QDateTime::currentMSecsSinceEpoch();
    emit this->frame(frame);
}
