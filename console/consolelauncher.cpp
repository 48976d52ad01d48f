// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/consolelauncher.h"

#include "console/registerconsole.h"

#include "kit/bringforward.h"

// Creates the register console at its first opening and reuses it afterwards. Latency and network
// lines may be set before or after that: each is kept here, and passed on at once if the console
// exists.
ConsoleLauncher::ConsoleLauncher(const PortFactory &ports, Prompt &prompt, QObject *parent)
    : QObject(parent)
    , ports_(ports)
    , prompt_(prompt)
{
}

// Defined here because the header only declares RegisterConsole, and unique_ptr needs the complete
// type to delete it.
ConsoleLauncher::~ConsoleLauncher() = default;

void ConsoleLauncher::openConsole(const QString &portText, const QString &rateText)
{
    if (!console_) {
        console_ = std::make_unique<RegisterConsole>(ports_, prompt_, portText, rateText);
        console_->line().setLatencyOf(latencyOf_);
        if (networkLines_)
            console_->offerNetworkLines(*networkLines_);
    }
    bringForward(*console_);
}

void ConsoleLauncher::offerNetworkLines(NetworkLines &lines)
{
    networkLines_ = &lines;
    if (console_)
        console_->offerNetworkLines(lines);
}

void ConsoleLauncher::setLatencyOf(PollRun::LatencyOf latencyOf)
{
    latencyOf_ = std::move(latencyOf);
    if (console_)
        console_->line().setLatencyOf(latencyOf_);
}
