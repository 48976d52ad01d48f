// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/frames.h"

#include <QByteArray>
#include <QtGlobal>

class RequestFrame;

// What the bytes that answered a read were, judged against the read: a reply its reader
// can trust, nothing at all, or a refusal by its kind. Judged once per read, by the bytes
// taken at the receive event or those waiting when the answer's time ran out.
struct ReplyVerdict {
    enum class Kind : quint8 {
        Valid,
        NoReply,
        CrcWrong,
        WrongLength,  // cut short, too long, or a byte count that disagrees
        Exception,    // the module refused the read; code says why
        Foreign,      // whole and checked, but another address or function, or another write's echo
    };

    Kind kind = Kind::NoReply;
    quint8 exceptionCode = 0;

    [[nodiscard]] bool valid() const { return kind == Kind::Valid; }
    bool operator==(const ReplyVerdict &) const = default;

    [[nodiscard]] static ReplyVerdict of(const EightByteRequest &read, const QByteArray &bytes);
    // Of any request: a read as above, a write by its echo, which must repeat the request's
    // fields. Not for a broadcast, which nobody answers.
    [[nodiscard]] static ReplyVerdict of(const RequestFrame &request, const QByteArray &bytes);
};
