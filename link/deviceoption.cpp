// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/deviceoption.h"

#include "link/netline.h"
#include "link/typedtext.h"

#include <QCoreApplication>

namespace DeviceOption {
namespace {

// Turns the texts given after --device into a map from port number to device. parseArguments hands
// each text to parseArgument and stops at the first failure, so a list with one bad argument
// yields its error and no partial map. Both return a variant whose QString alternative is the
// error.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DeviceOption)
};

} // namespace

std::variant<Choice, QString> parseArgument(const QString &argument)
{
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QStringView number = QStringView(argument).left(equals);
    if (equals < 0 || number.size() != 1 || number.front() < u'1' || number.front() > u'9')
        return Text::tr("--device %1：须写作 N=设备，N 为端口号 1 到 9").arg(TypedText::shown(argument));
    const QString device = argument.mid(equals + 1);
    if (device.trimmed().isEmpty())
        return Text::tr("--device %1：缺少设备，须写作 N=设备").arg(TypedText::shown(argument));
    if (!NetLine::isUrl(device))
        return Choice{number.front().unicode() - u'0', device};
    // A line behind Ethernet is checked now: a URL that names none is a typing error.
    const std::variant<NetLine, QString> line = NetLine::parse(device);
    if (const QString *why = std::get_if<QString>(&line))
        return Text::tr("--device %1：%2").arg(TypedText::shown(argument), *why);
    return Choice{number.front().unicode() - u'0', std::get<NetLine>(line).url()};
}

std::variant<PortMap::ExplicitDevices, QString> parseArguments(const QStringList &arguments)
{
    PortMap::ExplicitDevices devices;
    for (const QString &argument : arguments) {
        const std::variant<Choice, QString> parsed = parseArgument(argument);
        if (const QString *error = std::get_if<QString>(&parsed))
            return *error;
        const Choice &choice = std::get<Choice>(parsed);
        if (devices.contains(choice.portNumber))
            return Text::tr("--device %1：端口 COM%2 已经指定过设备")
                .arg(TypedText::shown(argument), QString::number(choice.portNumber));
        devices.insert(choice.portNumber, choice.device);
    }
    return devices;
}

} // namespace DeviceOption
