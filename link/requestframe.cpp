// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/requestframe.h"

namespace {

// High byte first, the order RequestFrame::word() reads back: 0x0102 becomes 01 02.
void appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

// Address, function, first item, count and the byte count of the data that follows.
QByteArray multipleWriteHead(quint8 address, Frames::FunctionCode function, quint16 first, int count, int dataBytes)
{
    QByteArray bytes;
    bytes.append(char(address));
    bytes.append(char(function));
    appendWord(bytes, first);
    appendWord(bytes, quint16(count));
    bytes.append(char(dataBytes));
    return bytes;
}

} // namespace

// The header bytes are copied, so the frame stays valid after the request is gone.
RequestFrame::RequestFrame(const EightByteRequest &request)
    : bytes_(reinterpret_cast<const char *>(request.header.data()), qsizetype(request.header.size()))
{
}

RequestFrame::RequestFrame(QByteArray bytes)
    : bytes_(std::move(bytes))
{
}

RequestFrame RequestFrame::writeMultipleCoils(quint8 address, quint16 first, const QList<bool> &coils)
{
    const int count = int(coils.size());
    // Rounds up to whole bytes: 8 coils take 1 data byte, 10 coils take 2.
    QByteArray bytes = multipleWriteHead(address, Frames::WriteMultipleCoils, first, count, (count + 7) / 8);
    // Coil first + k is bit k % 8 of data byte k / 8, least significant first.
    QByteArray data((count + 7) / 8, '\0');
    // The data starts as zeros, so only coils that are on need a write, and the spare high bits of
    // the last byte stay 0. With ten coils, coil 9 is bit 1 of data byte 1.
    for (int k = 0; k < count; ++k) {
        if (coils.at(k))
            data[k / 8] = char(quint8(data.at(k / 8)) | (1 << (k % 8)));
    }
    return RequestFrame(bytes + data);
}

RequestFrame RequestFrame::writeMultipleRegisters(quint8 address, quint16 first, const QList<quint16> &values)
{
    const int count = int(values.size());
    // Three registers give a byte count of 6. That count travels in a single byte, so the caller
    // must keep the number of values within the Frames limits.
    QByteArray bytes = multipleWriteHead(address, Frames::WriteMultipleRegisters, first, count, 2 * count);
    for (const quint16 value : values)
        appendWord(bytes, value);
    return RequestFrame(bytes);
}

int RequestFrame::replyLength() const
{
    // Must come before the switch, because a read sent to address 0 would otherwise be given the
    // length of a reply that never comes.
    if (broadcast())
        return 0;
    switch (function()) {
    case Frames::ReadCoils:
    case Frames::ReadDiscreteInputs:
        return Frames::discreteReplyLength(second());
    case Frames::ReadHoldingRegisters:
    case Frames::ReadInputRegisters:
        return Frames::registerReplyLength(second());
    default:
        // 05 and 06 echo the request, 0F and 10 its first six bytes.
        return Frames::EchoLength;
    }
}
