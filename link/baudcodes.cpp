// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/baudcodes.h"

namespace BaudCode {
namespace {

const Rate *find(const QString &rateText)
{
    // Matches the decimal text exactly: "09600" or "9600 " finds nothing.
    for (const Rate &r : rates()) {
        if (QString::number(r.baud) == rateText)
            return &r;
    }
    return nullptr;
}

QStringList texts(bool with28800)
{
    QStringList list;
    for (const Rate &r : rates()) {
        if (with28800 || r.registerTwelveCode)
            list << QString::number(r.baud);
    }
    return list;
}

} // namespace

const QList<Rate> &rates()
{
    // Order matters: the rates with a second code must stay in step with it, since
    // rateFromRegisterTwelve() uses that code divided by 8 as an index into eightRates(). 9600 has
    // 24, so index 3.
    static const QList<Rate> table{
        {1200, 3, 0},  {2400, 4, 8},   {4800, 5, 16},  {9600, 6, 24},    {19200, 7, 32},
        {28800, 8, {}}, {38400, 9, 40}, {57600, 10, 48}, {115200, 11, 56},
    };
    return table;
}

const QStringList &eightRates()
{
    static const QStringList list = texts(false);
    return list;
}

const QStringList &nineRates()
{
    static const QStringList list = texts(true);
    return list;
}

std::optional<quint8> codeInAddressRegister(const QString &rateText)
{
    const Rate *r = find(rateText);
    return r ? std::optional<quint8>(r->registerZeroCode) : std::nullopt;
}

std::optional<quint8> codeInRateRegister(const QString &rateText)
{
    const Rate *r = find(rateText);
    // Empty in two cases: an unknown rate, and 28800, which is listed without this code.
    return r ? r->registerTwelveCode : std::nullopt;
}

QString rateFromRegisterTwelve(quint8 code)
{
    // The mask leaves 0 to 7, so the index always fits the eight entries: 0x1A & 0x38 is 0x18,
    // shifted to 3, "9600".
    return eightRates().at((code & 0x38) >> 3);
}

QString settingsText(const QString &rateText)
{
    return rateText + QStringLiteral(",n,8,1");
}

int baudOfSettings(const QString &settings)
{
    const QString rate = settings.section(QLatin1Char(','), 0, 0);
    // Looked up before converting, so a number outside the table gives 0 as well.
    return find(rate) ? rate.toInt() : 0;
}

} // namespace BaudCode
