#include "sim/modulespec.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "sim/modeldescription.h"

#include <QRegularExpression>

namespace {

std::optional<ModuleSpec> refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<ModuleSpec> ModuleSpec::parse(const QString &text, QString *why)
{
    // Digits only: no signs, blanks or other notations a number parser would let through.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9}):([0-9]{1,9}):([0-9]{1,9})(?::([0-9]{1,9}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return refuse(why, QStringLiteral("not MODEL:ADDRESS:RATE[:LATENCY] in digits, e.g. 2412:6:9600 or 2412:6:9600:30"));
    const int model = match.captured(1).toInt();
    const int address = match.captured(2).toInt();
    const int baud = BaudCode::baudOfSettings(match.captured(3));
    if (!SimModels::find(model))
        return refuse(why, QStringLiteral("no such model: %1").arg(model));
    using ModuleFacts::EveryModel::FirstAddress;
    using ModuleFacts::EveryModel::LastAddress;
    if (address < FirstAddress || address > LastAddress)
        return refuse(why, QStringLiteral("address %1 is outside %2 to %3").arg(address).arg(FirstAddress).arg(LastAddress));
    if (baud == 0)
        return refuse(why, QStringLiteral("no module runs at %1 baud").arg(match.captured(3)));
    if (!match.hasCaptured(4))
        return ModuleSpec{model, quint8(address), baud};
    const std::chrono::milliseconds latency(match.captured(4).toInt());
    if (latency > LongestLatency)
        return refuse(why, QStringLiteral("latency %1 ms is over %2 ms").arg(latency.count()).arg(LongestLatency.count()));
    return ModuleSpec{model, quint8(address), baud, latency};
}

const QList<ModuleSpec> &demoModules()
{
    static const QList<ModuleSpec> set{
        {2117, 1, 9600},  {2238, 2, 9600},  {2239, 3, 9600},   {2246, 4, 9600},
        {2371, 5, 9600},  {2412, 6, 9600},  {2418, 7, 1200},   {2424, 8, 9600},
        {2427, 9, 19200}, {2533, 10, 9600}, {2961, 11, 38400}, {2974, 12, 115200},
    };
    return set;
}
