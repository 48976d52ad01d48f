// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/modelpace.h"

#include "link/baudcodes.h"
#include "link/linetime.h"

#include <algorithm>

using namespace std::chrono_literals;

// Keeps the polling pace of the models in one table and answers from it which rates a model takes
// and how often it is polled. The rows are built once, at the first call, and stay constant, so
// references to them last until the program ends. Only the 2424 goes without 28800 baud and keeps
// one period at every rate.
const QList<ModelPace> &ModelPace::all()
{
    constexpr auto nine = Rates::Nine;
    // code, rates, period at 1200 and 2400 baud, at the others
    static const QList<ModelPace> rows{
        {QStringLiteral("2117"), nine, 500ms, 200ms},
        {QStringLiteral("2238"), nine, 200ms, 100ms},
        {QStringLiteral("2239"), nine, 200ms, 100ms},
        {QStringLiteral("2246"), nine, 500ms, 200ms},
        {QStringLiteral("2371"), nine, 500ms, 200ms},
        {QStringLiteral("2412"), nine, 200ms, 100ms},
        {QStringLiteral("2418"), nine, 500ms, 200ms},
        {QStringLiteral("2424"), Rates::EightWithout28800, 500ms, 500ms},
        {QStringLiteral("2427"), nine, 200ms, 100ms},
        {QStringLiteral("2533"), nine, 200ms, 100ms},
        {QStringLiteral("2961"), nine, 200ms, 100ms},
        {QStringLiteral("2974"), nine, 200ms, 100ms},
    };
    return rows;
}

const ModelPace &ModelPace::of(const QString &code)
{
    const QList<ModelPace> &rows = all();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ModelPace &m) { return m.code == code; });
    // qFatal ends the program, so end() is never dereferenced; a code from outside must be checked
    // before it gets here.
    if (row == rows.end())
        qFatal("no pace for model %s", qPrintable(code));
    return *row;
}

const QStringList &ModelPace::acceptedRates() const
{
    return rates == Rates::Nine ? BaudCode::nineRates() : BaudCode::eightRates();
}

std::chrono::milliseconds ModelPace::periodAt(int baud) const
{
    // A 2412 gives 200 ms at 2400 baud and 100 ms at 9600.
    return LineTime::slowRate(baud) ? slowPeriod : period;
}
