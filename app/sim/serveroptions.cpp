// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sim/serveroptions.h"

#include "link/baudcodes.h"
#include "link/typedtext.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace ServerOptions {
namespace {

// Turns the simulator's option texts into values, or refuses them with a message for the user. On
// failure each check returns nothing or false and sets error; on success error is left as it was.
// applyLatency() and latencyNeedsRealTime() work on the list modules() returned, and in that
// order, since the second judges the latencies the first has filled in.
QString specText(const ModuleSpec &spec)
{
    return QStringLiteral("%1:%2:%3").arg(spec.model).arg(spec.address).arg(spec.baud);
}

} // namespace

std::optional<int> lineRate(const QString &text, QString &error)
{
    const QString rate = text.section(QLatin1Char(','), 0, 0);
    // The settings are not parsed but compared with the one text settingsText() makes for this
    // rate: "9600" and "9600,n,8,1" pass, "9600,e,8,1" does not.
    if (rate != text && BaudCode::settingsText(rate) != text) {
        error = QCoreApplication::translate("ServerOptions", "--rate %1：模块只用 8 个数据位、无校验、1 个停止位；请给出 RATE 或 RATE,n,8,1")
                    .arg(TypedText::shown(text));
        return std::nullopt;
    }
    const int baud = BaudCode::baudOfSettings(rate);
    if (baud == 0) {
        error = QCoreApplication::translate("ServerOptions", "--rate %1：没有模块以 %2 波特运行").arg(TypedText::shown(text), TypedText::shown(rate));
        return std::nullopt;
    }
    return baud;
}

std::optional<QList<ModuleSpec>> modules(const QStringList &texts, QString &error)
{
    // No --module at all means the demo set, not an empty bus.
    if (texts.isEmpty())
        return demoModules();
    QList<ModuleSpec> specs;
    for (const QString &text : texts) {
        QString why;
        const std::optional<ModuleSpec> spec = ModuleSpec::parse(text, &why);
        if (!spec) {
            error = QCoreApplication::translate("ServerOptions", "--module %1：%2").arg(TypedText::shown(text), why);
            return std::nullopt;
        }
        // Address and rate must both match to clash: 2412:6:9600 and 2412:6:19200 can share a
        // line, because modules answer only at its present rate.
        for (const ModuleSpec &other : std::as_const(specs)) {
            if (other.address == spec->address && other.baud == spec->baud) {
                error = QCoreApplication::translate("ServerOptions", "--module %1：%2 已在地址 %3、%4 波特；两个模块会同时应答")
                            .arg(TypedText::shown(text), specText(other))
                            .arg(spec->address)
                            .arg(spec->baud);
                return std::nullopt;
            }
        }
        specs.append(*spec);
    }
    return specs;
}

bool applyLatency(const QString &text, QList<ModuleSpec> &modules, QString &error)
{
    // The pattern is needed beside toInt(), which gives 0 for "abc" just as for "0". Nine digits
    // at most also keep the number within an int.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const std::chrono::milliseconds latency(text.toInt());
    if (!digits.match(text).hasMatch() || latency > ModuleSpec::LongestLatency) {
        error = QCoreApplication::translate("ServerOptions", "--latency %1：毫秒数为 0 到 %2")
                    .arg(TypedText::shown(text))
                    .arg(ModuleSpec::LongestLatency.count());
        return false;
    }
    // A module's own latency wins: 2412:6:9600:30 keeps its 30 ms under --latency 50. An own
    // latency of 0 counts as given too.
    for (ModuleSpec &spec : modules) {
        if (!spec.latency)
            spec.latency = latency;
    }
    return true;
}

bool latencyNeedsRealTime(const QList<ModuleSpec> &modules, bool realTime, QString &error)
{
    if (realTime)
        return true;
    // What counts is that a latency is set, not its value, so even 0 is refused here.
    for (const ModuleSpec &spec : modules) {
        if (spec.latency) {
            error = QCoreApplication::translate("ServerOptions", "延迟需要 --real-time：没有它，每个应答都立即到来");
            return false;
        }
    }
    return true;
}

std::optional<quint16> tcpPort(const QString &option, const QString &text, QString &error)
{
    // Five digits at most reach 99999, which fits an int, so the range check sees the true number.
    // Without that check, the cast to quint16 would turn 65536 into 0, which asks for any free
    // port.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const int port = text.toInt();
    if (!digits.match(text).hasMatch() || port > 65535) {
        error = QCoreApplication::translate("ServerOptions", "--%1 %2：TCP 端口为 0 到 65535（0：任一空闲端口）")
                    .arg(option, TypedText::shown(text));
        return std::nullopt;
    }
    return quint16(port);
}

} // namespace ServerOptions
