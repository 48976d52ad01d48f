// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/linekind.h"

namespace LineKinds {

// Gives each network kind its URL scheme; Serial leaves the switch and gets the empty string at
// the end.
QString scheme(LineKind kind)
{
    switch (kind) {
    case LineKind::Serial:
        break;
    case LineKind::Tcp:
        return QStringLiteral("tcp");
    case LineKind::Rfc2217:
        return QStringLiteral("rfc2217");
    case LineKind::ModbusTcp:
        return QStringLiteral("mbtcp");
    }
    return {};
}

} // namespace LineKinds
