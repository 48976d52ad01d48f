// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "console/consoleline.h"

#include <memory>

class NetworkLines;
class PortFactory;
class Prompt;
class QString;
class RegisterConsole;

// Owns the register console: opens it, or brings it to the front, from any of the tool's
// windows, through the entry that main() offers on every window (F10, or the menu of a
// right click on its background). Closed, it is only hidden: what it was set to and the
// requests of this run are there when it opens again.
class ConsoleLauncher : public QObject
{
    Q_OBJECT

public:
    ConsoleLauncher(const PortFactory &ports, Prompt &prompt, QObject *parent = nullptr);
    ~ConsoleLauncher() override;

    // The first opening starts at the port and rate named ("COM1", "9600"); the console
    // keeps its own afterwards.
    void openConsole(const QString &portText, const QString &rateText);
    // The latency of the modules found, for the console's answer times; kept for a console
    // opened later.
    void setLatencyOf(PollRun::LatencyOf latencyOf);
    // The console's port box takes lines behind Ethernet, added to lines.
    void offerNetworkLines(NetworkLines &lines);
    // Nothing until it was first opened.
    [[nodiscard]] RegisterConsole *console() const { return console_.get(); }

private:
    const PortFactory &ports_;
    Prompt &prompt_;
    PollRun::LatencyOf latencyOf_;
    NetworkLines *networkLines_ = nullptr;
    std::unique_ptr<RegisterConsole> console_;
};
