// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/line/linebus.h"

#include "sim/modeldescription.h"

#include <QMetaObject>

// Hands each frame written to the fake port to the simulated modules at its rate and queues their
// answers back, so a reply needs a running event loop.
LineBus::LineBus()
{
    connect(&port, &FakeCommPort::wrote, this, &LineBus::heard);
}

SimModule &LineBus::add(const LineModule &module)
{
    modules_ << std::make_shared<SimModule>(*SimModels::find(module.model.toInt()), module.address, module.baud, clock_);
    // Stays valid as more modules are added: the list holds pointers.
    return *modules_.last();
}

void LineBus::heard(const QByteArray &frame)
{
    for (const std::shared_ptr<SimModule> &module : std::as_const(modules_)) {
        // Lets two modules share address 1, one at 9600 and one at 38400.
        if (module->baud() != port.baudRate())
            continue;
        if (const std::optional<QByteArray> reply = module->answer(frame)) {
            QMetaObject::invokeMethod(
                this,
                [this, bytes = *reply] {
                    // Noted before delivery, which may set off the next request at once.
                    replies << Reply{bytes, std::chrono::steady_clock::now()};
                    port.deliver(bytes);
                },
                Qt::QueuedConnection);
        }
    }
}
