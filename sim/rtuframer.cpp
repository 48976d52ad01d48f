#include "sim/rtuframer.h"

#include "sim/deliveryplan.h"
#include "sim/rtuframe.h"

namespace {

constexpr quint8 WriteMultipleCoils = 15;
constexpr quint8 WriteMultipleRegisters = 16;

} // namespace

QList<QByteArray> RtuFramer::feed(const QByteArray &bytes, SimClock::Time now)
{
    if (!buffer_.isEmpty() && now - last_ > gap_)
        buffer_.clear();
    last_ = now;
    buffer_.append(bytes);

    QList<QByteArray> requests;
    while (const std::optional<qsizetype> length = frontLength()) {
        if (*length == 0) {
            buffer_.remove(0, 1); // no request starts like this
            continue;
        }
        if (buffer_.size() < *length)
            break;
        const QByteArray candidate = buffer_.left(*length);
        if (RtuFrame::crcMatches(candidate)) {
            requests.append(candidate);
            buffer_.remove(0, *length);
        } else {
            buffer_.remove(0, 1);
        }
    }
    return requests;
}

SimClock::Time RtuFramer::gapAt(int baud)
{
    const SimClock::Time floor = std::chrono::microseconds(1750);
    return std::max(floor, DeliveryPlan::lineTime(7, baud) / 2);
}

std::optional<qsizetype> RtuFramer::frontLength() const
{
    if (buffer_.size() < 2)
        return std::nullopt;
    const quint8 function = quint8(buffer_.at(1));
    if (function >= 1 && function <= 6)
        return 8;
    if (function == WriteMultipleCoils || function == WriteMultipleRegisters) {
        if (buffer_.size() < 7)
            return std::nullopt;
        return 9 + quint8(buffer_.at(6));
    }
    return 0;
}
