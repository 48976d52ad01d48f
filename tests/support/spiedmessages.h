// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSignalSpy>
#include <QString>
#include <QStringList>

// The text each signal a spy caught carried first (the messages a port reported), a line
// each: what a test compares, and what it prints when a step it waits for does not come.
[[nodiscard]] inline QString messages(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &signal : spy)
        texts << signal.first().toString();
    return texts.join(QLatin1Char('\n'));
}
