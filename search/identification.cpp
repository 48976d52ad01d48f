// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/identification.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/reply.h"
#include "link/replyverdict.h"

namespace {

namespace Every = ModuleFacts::EveryModel;

// Makes the search's identification query, tests a reply against that same query and turns its
// registers into a module record. decode() does no checking of its own, so answers() belongs
// before it.
constexpr int FirstDataByte = 3; // after address, function code and byte count

} // namespace

namespace Identification {

EightByteRequest query(quint8 address)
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
    // Only the low byte is taken as the rate code: a register of 0x0105 gives 5.
    const quint8 rateIndex = quint8(reply.reg(Every::Rate) & 0xFF);
    const QString shown = ModuleFacts::gridText(idText);
    const ModuleFacts::ModelId *model = ModuleFacts::modelOfGridText(shown);
    // A model text that matches no known model still makes a record, with code 0 and the text as
    // reported, which shownModel() then falls back on.
    return {model ? model->number : 0, shown, reply.address(), BaudCode::rateFromRegisterTwelve(rateIndex).toInt()};
}

FoundModule decode(const RegisterReply &reply, int baud)
{
    FoundModule module = decode(reply);
    if (!BaudCode::codeInRateRegister(QString::number(baud)))
        module.baud = baud;
    return module;
}

} // namespace Identification

QString FoundModule::shownModel() const
{
    if (const ModuleFacts::ModelId *model = ModuleFacts::findModel(code))
        return model->gridText;
    return reported;
}
