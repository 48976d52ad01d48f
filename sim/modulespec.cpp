#include "sim/modulespec.h"

#include "link/baudcodes.h"
#include "sim/modeldescription.h"

#include <QStringList>

std::optional<ModuleSpec> ModuleSpec::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    bool modelOk = false;
    bool addressOk = false;
    const int model = parts.at(0).toInt(&modelOk);
    const int address = parts.at(1).toInt(&addressOk);
    const int baud = BaudCode::baudOfSettings(parts.at(2));
    if (!modelOk || !SimModels::find(model) || !addressOk || address < 1 || address > 254 || baud == 0)
        return std::nullopt;
    return ModuleSpec{model, quint8(address), baud};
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
