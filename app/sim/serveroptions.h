// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sim/modulespec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The simulator server's command-line values, checked: what cannot be served is refused
// with a message saying why, rather than served some other way without a word.
namespace ServerOptions {

// A --rate text: a rate a module runs at ("9600") or the line's whole settings text
// ("9600,n,8,1"); the modules talk 8 data bits, no parity and 1 stop bit only.
[[nodiscard]] std::optional<int> lineRate(const QString &text, QString &error);
// The --module texts; the demo's modules for none. Two modules at one address and rate
// would answer every request together, so a second one is refused.
[[nodiscard]] std::optional<QList<ModuleSpec>> modules(const QStringList &texts, QString &error);
// A --latency text, milliseconds 0 … ModuleSpec::LongestLatency: given to every module that
// has none of its own.
[[nodiscard]] bool applyLatency(const QString &text, QList<ModuleSpec> &modules, QString &error);
// A latency, given or a module's own, counts on a real-time line only: refused without one.
[[nodiscard]] bool latencyNeedsRealTime(const QList<ModuleSpec> &modules, bool realTime, QString &error);

// The text of --tcp or --mbtcp (option, for the message): a TCP port 0 … 65535, 0 for a free one.
[[nodiscard]] std::optional<quint16> tcpPort(const QString &option, const QString &text, QString &error);

} // namespace ServerOptions
