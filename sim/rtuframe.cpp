#include "sim/rtuframe.h"

#include "link/crc.h"

namespace RtuFrame {
namespace {

quint16 crcOf(const QByteArray &bytes, qsizetype length)
{
    return crc16Modbus({reinterpret_cast<const quint8 *>(bytes.constData()), size_t(length)});
}

} // namespace

void appendCrc(QByteArray &frame)
{
    const quint16 crc = crcOf(frame, frame.size());
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
}

bool crcMatches(const QByteArray &frame)
{
    if (frame.size() < 3)
        return false;
    const quint16 crc = crcOf(frame, frame.size() - 2);
    return quint8(frame.at(frame.size() - 2)) == (crc & 0xFF) && quint8(frame.at(frame.size() - 1)) == (crc >> 8);
}

} // namespace RtuFrame
