// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/linemodule.h"

#include "facts/modulefacts.h"
#include "line/modelpace.h"
#include "readings/modelreadings.h"
#include "search/identification.h"

// Turns a module the search found into the record a line keeps, and back, and works out what is
// shown for it. The model text is the key: the readings row found by it decides whether the module
// is polled and which channels it has. Typed names win unless they are blank.
std::optional<LineModule> LineModule::of(const FoundModule &found)
{
    // The order matters: ModelPace::of ends the program on a code without a row, and || skips it
    // for an unknown model.
    if (!ModuleFacts::findModel(found.code)
        || !ModelPace::of(QString::number(found.code)).acceptedRates().contains(found.shownRate()))
        return std::nullopt;
    LineModule module;
    module.model = QString::number(found.code);
    module.address = found.address;
    module.baud = found.baud;
    module.latency = found.latency;
    return module;
}

FoundModule LineModule::found() const
{
    // A model without an entry comes back as number 0 with its text as kept.
    const ModuleFacts::ModelId *id = ModuleFacts::findModel(model.toInt());
    return {id ? id->number : 0, id ? id->idText : model, address, baud, latency};
}

const ModelReadings *LineModule::readings() const
{
    return ModelReadings::of(model);
}

bool LineModule::readsSettings() const
{
    const ModelReadings *row = readings();
    return row && row->openingRead;
}

QStringList LineModule::startingSettings() const
{
    if (settings.isEmpty() && model == QLatin1String("2412"))
        return {ModuleFacts::ranges2412().constFirst()};
    return settings;
}

QStringList LineModule::shownChannelNames() const
{
    QStringList names;
    if (const ModelReadings *row = readings()) {
        for (int n = 0; n < row->channels.size(); ++n) {
            // value(n) is empty past the end of a short list, so missing and blank names both fall
            // to the model's.
            const QString typed = channelNames.value(n).trimmed();
            names << (typed.isEmpty() ? row->channels.at(n).name : typed);
        }
    }
    return names;
}

QString LineModule::shownName() const
{
    const QString typed = name.trimmed();
    return typed.isEmpty() ? tr("QLIX-%1R，地址 %2").arg(model).arg(address) : typed;
}
