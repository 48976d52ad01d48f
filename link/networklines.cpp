// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/networklines.h"

#include "link/portfactory.h"

#include <utility>

NetworkLines::NetworkLines(PortMap::ExplicitDevices named, Map map)
    : named_(std::move(named))
    , map_(std::move(map))
{
}

void NetworkLines::add(int number, const QString &url)
{
    named_.insert(number, url);
    map_(number, url);
}

int NetworkLines::numberFor(const QString &url)
{
    for (auto named = named_.cbegin(); named != named_.cend(); ++named) {
        if (named.value() == url)
            return named.key();
    }
    const int number = firstFree();
    if (number > 0)
        add(number, url);
    return number;
}

int NetworkLines::firstFree() const
{
    const QStringList devices = PortMap::devices(PortFactory::PortNumbers, named_);
    const qsizetype free = devices.indexOf(QString());
    return free < 0 ? 0 : int(free) + 1;
}
