// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "line/linemodule.h"
#include "tests/support/fakecommport.h"

#include "sim/simclock.h"
#include "sim/simmodule.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <memory>

// Simulated modules behind a fake port: each answers a frame heard at its own rate, from
// the event loop as a module's reply arrives, and the port keeps when each frame went out
// and when each reply came.
class LineBus : public QObject
{
    Q_OBJECT

public:
    struct Reply {
        QByteArray bytes;
        std::chrono::steady_clock::time_point at;
    };

    LineBus();

    // A module that answers; one added to the description only is silent.
    SimModule &add(const LineModule &module);

    FakeCommPort port;
    QList<Reply> replies;

private:
    void heard(const QByteArray &frame);

    SimClock clock_;
    QList<std::shared_ptr<SimModule>> modules_;
};
