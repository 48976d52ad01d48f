// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/identification.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/reply.h"
#include "link/replyverdict.h"

namespace {

namespace Every = ModuleFacts::EveryModel;

constexpr int FirstDataByte = 3; // after address, function code and byte count

} // namespace

namespace Identification {

Request query(quint8 address)
{
    return Frames::readHoldingRegisters(address, Every::Identification.first, Every::Identification.count);
}

bool answers(const QByteArray &bytes, quint8 address)
{
    return ReplyVerdict::of(query(address), bytes).valid();
}

FoundModule decode(const RegisterReply &reply)
{
    // As much of the model's characters as the reply holds.
    const QByteArray idText = reply.bytes().mid(FirstDataByte + 2 * Every::ModelText.first, 2 * Every::ModelText.count);
    const quint8 rateCode = quint8(reply.reg(Every::Rate) & 0xFF);
    return {ModuleFacts::gridText(idText), reply.address(), BaudCode::rateFromRegisterTwelve(rateCode)};
}

FoundModule decode(const RegisterReply &reply, int baud)
{
    FoundModule module = decode(reply);
    const QString heardAt = QString::number(baud);
    if (!BaudCode::RegisterTwelveCode(heardAt))
        module.rate = heardAt;
    return module;
}

} // namespace Identification
