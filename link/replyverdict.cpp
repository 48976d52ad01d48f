// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/replyverdict.h"

#include "link/crc.h"
#include "link/requestframe.h"

#include <algorithm>
#include <optional>

namespace {


quint8 byteAt(const QByteArray &bytes, int i)
{
    return quint8(bytes.at(i));
}

// What every answer is judged by before its own layout: nothing, or an exception of the
// request's function (to its address, or another's).
std::optional<ReplyVerdict> emptyOrException(quint8 address, quint8 function, const QByteArray &bytes)
{
    using enum ReplyVerdict::Kind;
    if (bytes.isEmpty())
        return ReplyVerdict{NoReply};
    if (bytes.size() == Frames::ExceptionLength && byteAt(bytes, 1) == (function | Frames::ExceptionFlag) && crcMatches(bytes))
        return byteAt(bytes, 0) == address ? ReplyVerdict{Exception, byteAt(bytes, 2)} : ReplyVerdict{Foreign};
    return std::nullopt;
}

// An answer of the right length: its CRC, then whose it is.
ReplyVerdict checked(quint8 address, quint8 function, const QByteArray &bytes)
{
    using enum ReplyVerdict::Kind;
    if (!crcMatches(bytes))
        return {CrcWrong};
    if (byteAt(bytes, 0) != address || byteAt(bytes, 1) != function)
        return {Foreign};
    return {Valid};
}

} // namespace

ReplyVerdict ReplyVerdict::of(const EightByteRequest &read, const QByteArray &bytes)
{
    const quint8 address = read.header.at(0);
    const quint8 function = read.header.at(1);
    if (const std::optional<ReplyVerdict> verdict = emptyOrException(address, function, bytes))
        return *verdict;
    if (bytes.size() != read.replyLength || byteAt(bytes, 2) != read.replyLength - 5)
        return {Kind::WrongLength};
    return checked(address, function, bytes);
}

ReplyVerdict ReplyVerdict::of(const RequestFrame &request, const QByteArray &bytes)
{
    const int length = request.replyLength();
    if (request.function() < Frames::WriteSingleCoil) {
        EightByteRequest read{{}, length};
        std::copy_n(request.bytes().cbegin(), read.header.size(), read.header.begin());
        return of(read, bytes);
    }
    if (const std::optional<ReplyVerdict> verdict = emptyOrException(request.address(), request.function(), bytes))
        return *verdict;
    if (bytes.size() != length)
        return {Kind::WrongLength};
    const ReplyVerdict verdict = checked(request.address(), request.function(), bytes);
    // The echo repeats what was written (05, 06) or where and how much (0F, 10).
    if (verdict.valid() && bytes.mid(2, 4) != request.bytes().mid(2, 4))
        return {Kind::Foreign};
    return verdict;
}
