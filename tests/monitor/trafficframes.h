// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/traffictap.h"
#include "tests/support/bytes.h"

#include <QDateTime>

// A frame as the tap reports it, at a time of day on the local clock.
[[nodiscard]] inline TrafficFrame trafficFrame(TrafficFrame::Direction direction, const char *bytes,
                                               TrafficFrame::Verdict verdict = TrafficFrame::Verdict::None,
                                               QTime time = QTime(9, 8, 7, 65))
{
    return {QDateTime(QDate(2025, 3, 14), time).toMSecsSinceEpoch(), 1, QStringLiteral("/dev/ttyUSB0"), direction,
            hex(bytes), verdict, LineKind::Serial, {}};
}

// The same on a Modbus TCP gateway's line, with the MBAP header that framed it.
[[nodiscard]] inline TrafficFrame gatewayFrame(TrafficFrame::Direction direction, const char *bytes, const char *header,
                                               TrafficFrame::Verdict verdict = TrafficFrame::Verdict::None)
{
    TrafficFrame frame = trafficFrame(direction, bytes, verdict);
    frame.device = QStringLiteral("mbtcp://plc-7:502");
    frame.line = LineKind::ModbusTcp;
    frame.header = hex(header);
    return frame;
}
