// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consoleanswer.h"

#include "console/consolefunction.h"
#include "link/framesummary.h"
#include "link/reply.h"

// Turns a finished request into what the technician sees: outcome() words the verdict in one line,
// and rows() lists the values. A broadcast is handled before the verdict, because its NoReply
// would otherwise read as a module that failed to answer.
QString ConsoleAnswer::outcome() const
{
    using enum ReplyVerdict::Kind;
    const qint64 ms = waited.count();
    if (request.slave == 0)
        return tr("广播已发出，不等待应答");
    switch (verdict.kind) {
    case Valid:
        return request.row().writes ? tr("写入成功，回显正确，用时 %1 ms").arg(ms)
                                    : tr("应答正确，用时 %1 ms").arg(ms);
    case Exception:
        return tr("异常应答：%1").arg(FrameSummary::exception(verdict.exceptionCode));
    case NoReply:
        return tr("无应答：%1 ms 内没有收到应答").arg(ms);
    case CrcWrong:
        return tr("应答 CRC 错误");
    case WrongLength:
        return tr("应答长度不对：收到 %1 字节，应为 %2 字节").arg(received.size()).arg(request.frame().replyLength());
    case Foreign:
        break;
    }
    return tr("应答与请求不符：从站地址、功能码或回显不同");
}

QList<ValueRow> ConsoleAnswer::rows(ValueView view) const
{
    if (!verdict.valid())
        return {};
    const bool bits = request.row().bits();
    if (request.row().writes) {
        // The values come from the request, since the echo of a multiple write carries only the
        // address and count.
        if (!bits)
            return ValueViews::registerRows(request.first, request.values, view);
        QList<bool> coils;
        for (const quint16 value : request.values)
            coils << (value != 0);
        return ValueViews::bitRows(request.first, coils);
    }
    const RegisterReply reply(received);
    if (bits) {
        QList<bool> states;
        // Bounded by the count asked for, not by the bytes received: 10 bits arrive in 2 bytes,
        // and the 6 that pad the last one are not shown.
        for (int k = 0; k < request.count; ++k)
            states << reply.bit(k);
        return ValueViews::bitRows(request.first, states);
    }
    QList<quint16> registers;
    for (int i = 0; i < request.count; ++i)
        registers << reply.reg(i);
    return ValueViews::registerRows(request.first, registers, view);
}
