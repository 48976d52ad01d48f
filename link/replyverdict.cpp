#include "link/replyverdict.h"

#include "link/crc.h"

namespace {

constexpr quint8 ExceptionFlag = 0x80;
constexpr int ExceptionLength = 5;

quint8 byteAt(const QByteArray &bytes, int i)
{
    return quint8(bytes.at(i));
}

} // namespace

ReplyVerdict ReplyVerdict::of(const Request &read, const QByteArray &bytes)
{
    using enum Kind;
    if (bytes.isEmpty())
        return {NoReply};
    const quint8 address = read.header.at(0);
    const quint8 function = read.header.at(1);
    if (bytes.size() == ExceptionLength && byteAt(bytes, 1) == (function | ExceptionFlag) && crcMatches(bytes))
        return byteAt(bytes, 0) == address ? ReplyVerdict{Exception, byteAt(bytes, 2)} : ReplyVerdict{Foreign};
    if (bytes.size() != read.replyLength || byteAt(bytes, 2) != read.replyLength - 5)
        return {WrongLength};
    if (!crcMatches(bytes))
        return {CrcWrong};
    if (byteAt(bytes, 0) != address || byteAt(bytes, 1) != function)
        return {Foreign};
    return {Valid};
}
