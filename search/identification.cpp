#include "search/identification.h"

#include "link/baudcodes.h"
#include "link/reply.h"
#include "search/modeltext.h"

namespace {
constexpr quint16 IdentificationRegisters = 16;
constexpr int RateByte = 28; // low byte of register 12
} // namespace

namespace Identification {

Request query(quint8 address)
{
    return Frames::readHoldingRegisters(address, 0, IdentificationRegisters);
}

FoundModule decode(const RegisterReply &reply)
{
    return {modelText(reply.bytes()), reply.address(), BaudCode::rateFromRegisterTwelve(reply.byte(RateByte))};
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
