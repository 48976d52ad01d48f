// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/networklines.h"

#include "link/netline.h"
#include "link/portfactory.h"

#include <utility>

NetworkLines::NetworkLines(PortMap::ExplicitDevices named, Map map)
    : named_(std::move(named))
    , map_(std::move(map))
{
}

void NetworkLines::add(int number, const QString &url)
{
    // An entry the number already had is replaced, both here and, through map_, in the factory.
    named_.insert(number, url);
    map_(number, url);
}

int NetworkLines::numberFor(const QString &url)
{
    for (auto named = named_.cbegin(); named != named_.cend(); ++named) {
        // Compared as text, so url must be in the spelling NetLine::url() gives.
        if (named.value() == url)
            return named.key();
    }
    const int number = firstFree();
    if (number > 0)
        add(number, url);
    return number;
}

std::variant<int, QString> NetworkLines::numberForLine(const QString &text)
{
    const std::variant<NetLine, QString> line = NetLine::parse(text);
    if (const QString *why = std::get_if<QString>(&line))
        return *why;
    const QString url = std::get<NetLine>(line).url();
    if (const int number = numberFor(url); number > 0)
        return number;
    return tr("COM1 … COM%1 都已对应设备，没有串口号可以给 %2").arg(PortFactory::PortNumbers).arg(url);
}

int NetworkLines::firstFree() const
{
    const QStringList devices = PortMap::devices(PortFactory::PortNumbers, named_);
    const qsizetype free = devices.indexOf(QString());
    // Index 2 is COM3; -1, nothing found, becomes 0, which numberFor() takes as no number.
    return free < 0 ? 0 : int(free) + 1;
}
