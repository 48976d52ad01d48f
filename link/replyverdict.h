#pragma once

#include "link/frames.h"

#include <QByteArray>
#include <QtGlobal>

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
        Foreign,      // whole and checked, but another address or function
    };

    Kind kind = Kind::NoReply;
    quint8 exceptionCode = 0;

    [[nodiscard]] bool valid() const { return kind == Kind::Valid; }
    bool operator==(const ReplyVerdict &) const = default;

    [[nodiscard]] static ReplyVerdict of(const Request &read, const QByteArray &bytes);
};
