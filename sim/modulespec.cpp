// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/modulespec.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "sim/modeldescription.h"

#include <QRegularExpression>

namespace {

// Turns a module written as text into a ModuleSpec and supplies the demo's fixed set. parse()
// checks the form first, then model, address, rate and latency; the first check that fails ends it
// through refuse(), which stores the reason if the caller wants one and returns the empty result.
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
        return refuse(why, tr("须写作 型号:地址:波特率[:延迟]，都用十进制数字，例如 2412:6:9600 或 2412:6:9600:30"));
    // The pattern allows nine digits at most, so 999999999 is the largest number and fits an int.
    const int model = match.captured(1).toInt();
    const int address = match.captured(2).toInt();
    const int baud = BaudCode::baudOfSettings(match.captured(3));
    if (!SimModels::find(model))
        return refuse(why, tr("没有型号 %1").arg(model));
    using ModuleFacts::EveryModel::FirstAddress;
    using ModuleFacts::EveryModel::LastAddress;
    // Checked as an int, before the cast to quint8 below, which would turn 262 into address 6.
    if (address < FirstAddress || address > LastAddress)
        return refuse(why, tr("地址 %1 不在 %2 到 %3 之间").arg(address).arg(FirstAddress).arg(LastAddress));
    if (baud == 0)
        return refuse(why, tr("没有模块使用 %1 波特").arg(match.captured(3)));
    // An absent latency stays empty, which is not the same as ":0", a latency of 0 ms.
    if (!match.hasCaptured(4))
        return ModuleSpec{model, quint8(address), baud};
    const std::chrono::milliseconds latency(match.captured(4).toInt());
    // Exactly 1000 ms still passes.
    if (latency > LongestLatency)
        return refuse(why, tr("延迟 %1 ms 超过 %2 ms").arg(latency.count()).arg(LongestLatency.count()));
    return ModuleSpec{model, quint8(address), baud, latency};
}

const QList<ModuleSpec> &demoModules()
{
    // Four modules run at rates other than 9600, so a search at one rate does not find the whole
    // set.
    static const QList<ModuleSpec> set{
        {2117, 1, 9600},  {2238, 2, 9600},  {2239, 3, 9600},   {2246, 4, 9600},
        {2371, 5, 9600},  {2412, 6, 9600},  {2418, 7, 1200},   {2424, 8, 9600},
        {2427, 9, 19200}, {2533, 10, 9600}, {2961, 11, 38400}, {2974, 12, 115200},
    };
    return set;
}
