#include "app/sim/serveroptions.h"

#include "link/baudcodes.h"
#include "link/typedtext.h"

namespace ServerOptions {
namespace {

QString specText(const ModuleSpec &spec)
{
    return QStringLiteral("%1:%2:%3").arg(spec.model).arg(spec.address).arg(spec.baud);
}

} // namespace

std::optional<int> lineRate(const QString &text, QString &error)
{
    const QString rate = text.section(QLatin1Char(','), 0, 0);
    if (rate != text && BaudCode::settingsText(rate) != text) {
        error = QStringLiteral("--rate %1: the modules talk 8 data bits, no parity, 1 stop bit; give RATE or RATE,n,8,1")
                    .arg(TypedText::shown(text));
        return std::nullopt;
    }
    const int baud = BaudCode::baudOfSettings(rate);
    if (baud == 0) {
        error = QStringLiteral("--rate %1: no module runs at %2 baud").arg(TypedText::shown(text), TypedText::shown(rate));
        return std::nullopt;
    }
    return baud;
}

std::optional<QList<ModuleSpec>> modules(const QStringList &texts, QString &error)
{
    if (texts.isEmpty())
        return demoModules();
    QList<ModuleSpec> specs;
    for (const QString &text : texts) {
        QString why;
        const std::optional<ModuleSpec> spec = ModuleSpec::parse(text, &why);
        if (!spec) {
            error = QStringLiteral("--module %1: %2").arg(TypedText::shown(text), why);
            return std::nullopt;
        }
        for (const ModuleSpec &other : std::as_const(specs)) {
            if (other.address == spec->address && other.baud == spec->baud) {
                error = QStringLiteral("--module %1: %2 is at address %3, %4 baud already; the two would answer together")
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

} // namespace ServerOptions
