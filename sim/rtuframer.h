#pragma once

#include "sim/simclock.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Cuts the byte stream a slave hears into requests, by the Modbus RTU rules: a silence
// longer than the gap ends whatever came before it, a request's function code gives its
// length, and a candidate whose CRC fails loses its first byte so the stream resynchronises.
class RtuFramer
{
public:
    explicit RtuFramer(SimClock::Time gap)
        : gap_(gap)
    {
    }

    void setGap(SimClock::Time gap) { gap_ = gap; }

    // Bytes heard at time now; the complete requests among them, in order.
    [[nodiscard]] QList<QByteArray> feed(const QByteArray &bytes, SimClock::Time now);

    // 3.5 characters at baud, and at least 1.75 ms as at the fast rates.
    [[nodiscard]] static SimClock::Time gapAt(int baud);

private:
    // Length of the request at the front of the buffer; nothing while it cannot be told yet.
    // Zero for a function code no request has.
    [[nodiscard]] std::optional<qsizetype> frontLength() const;

    SimClock::Time gap_;
    QByteArray buffer_;
    SimClock::Time last_{0};
};
