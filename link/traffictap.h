// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/linekind.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

// One block of bytes a port sent or received, as the port saw it.
struct TrafficFrame {
    enum class Direction : quint8 { Sent, Received };
    // What became of received bytes: taken by a receive handler with a CRC that matches or
    // one that does not, or thrown away unread when the next request emptied the buffer. A
    // whole, checked frame that is no answer to the request sent before it on that port
    // (another address, another function) is foreign. Sent bytes have none. A reply of
    // mbtcp:// has no CRC on the wire: its MBAP header is judged instead, against the
    // request's (transaction, unit) and the frame's length.
    enum class Verdict : quint8 { None, CrcCorrect, CrcWrong, CutShort, Foreign, MbapCorrect, MbapWrong };

    qint64 timeMs = 0; // since the epoch
    int port = 0;      // the port number, 1 … 9
    QString device;    // the device behind it
    Direction direction = Direction::Sent;
    QByteArray bytes;
    Verdict verdict = Verdict::None;
    // The line the port reaches. On mbtcp:// the bytes are the RTU frame the windows see (a
    // reply's CRC added by the port once its MBAP header and length were found right; a
    // reply found wrong never reaches the windows), and header is the MBAP header that
    // framed it on the wire.
    LineKind line = LineKind::Serial;
    QByteArray header;
};

// Every port reports here what it sends and what its windows take from it, so that one
// monitor sees the line whichever window holds it. Nothing is built while nobody listens:
// the ports test listening() first, a plain flag. A port names itself by its number and
// device, as the frames do.
class TrafficTap : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static TrafficTap &instance();
    [[nodiscard]] static bool listening() { return listening_; }

    // Called by the ports, after listening() said yes; no bytes are no frame.
    // line and header: what TrafficFrame keeps of them.
    void sent(int port, const QString &device, const QByteArray &bytes, LineKind line = LineKind::Serial,
              const QByteArray &header = {});
    // Bytes a receive handler took from the port.
    void taken(int port, const QString &device, const QByteArray &bytes, LineKind line = LineKind::Serial,
               const QByteArray &header = {});
    // A frame the port kept from the windows, which answers no request (a reply to none
    // outstanding, a gateway's word that no module answered): recorded as foreign.
    void passedOver(int port, const QString &device, const QByteArray &bytes, LineKind line, const QByteArray &header);
    // Bytes still waiting when the buffer was emptied for the next request.
    void cutShort(int port, const QString &device, const QByteArray &bytes, LineKind line = LineKind::Serial,
                  const QByteArray &header = {});

signals:
    void frame(const TrafficFrame &frame);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    TrafficTap() = default;
    void record(TrafficFrame frame);

    // Raised by a connection; lowered by the first frame that finds nobody connected, since
    // disconnections are not reliably reported one by one.
    static inline bool listening_ = false;
    QHash<int, QByteArray> lastSent_;       // by port number: what a received frame may answer
    QHash<int, QByteArray> lastSentHeader_; // and the MBAP header it went with on mbtcp://
};
