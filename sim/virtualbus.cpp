// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/virtualbus.h"

#include "sim/modeldescription.h"

#include "link/logging.h"

namespace {

// Applies the faults that change a reply's bytes; silence is handled in transact(), and the delays
// travel on with the SimReply. The CRC byte is inverted before the stray byte is added, because
// only then is it the last one.
QByteArray withFault(QByteArray bytes, const SimFault &fault)
{
    if (fault.corruptCrc && !bytes.isEmpty())
        bytes.back() = char(bytes.back() ^ 0xFF);
    if (fault.strayByte)
        bytes.append(char(*fault.strayByte));
    return bytes;
}

// RS-485 receivers see a zero bit wherever any driver sends one.
QByteArray collide(QByteArray a, const QByteArray &b)
{
    // Where both talk, 0x0F and 0x3C become 0x0C; the tail of the longer reply comes through
    // unchanged.
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        a[i] = char(a.at(i) & b.at(i));
    if (b.size() > a.size())
        a.append(b.mid(a.size()));
    return a;
}

} // namespace

VirtualBus::VirtualBus(LineTiming timing, QObject *parent)
    : QObject(parent)
    , timing_(timing)
{
}

VirtualBus::~VirtualBus() = default;

SimModule *VirtualBus::addModule(int model, quint8 address, int baud)
{
    const ModelDescription *description = SimModels::find(model);
    if (!description)
        return nullptr;
    // The bus is the module's parent and deletes it. All modules share the bus clock, so freezing
    // it stops their signals together.
    auto *module = new SimModule(*description, address, baud, clock_, this);
    connect(module, &SimModule::changed, this, [this, module] { emit moduleChanged(module); });
    modules_.append(module);
    return module;
}

void VirtualBus::addModules(const QList<ModuleSpec> &specs)
{
    for (const ModuleSpec &spec : specs) {
        SimModule *module = addModule(spec.model, spec.address, spec.baud);
        if (module && spec.latency)
            module->setLatency(*spec.latency);
    }
}

SimModule *VirtualBus::moduleOfModel(int model) const
{
    for (SimModule *module : modules_) {
        if (module->model().model == model)
            return module;
    }
    return nullptr;
}

void VirtualBus::repowerAll()
{
    // Two passes, so that the whole line is dark before the first module comes back, as with a
    // common supply.
    for (SimModule *module : std::as_const(modules_))
        module->setPowered(false);
    for (SimModule *module : std::as_const(modules_))
        module->setPowered(true);
}

std::optional<SimReply> VirtualBus::transact(const QByteArray &request, int baud)
{
    std::optional<SimReply> line;
    for (SimModule *module : std::as_const(modules_)) {
        if (module->baud() != baud)
            continue;
        const std::optional<QByteArray> answer = module->answer(request);
        // The fault is looked at after answer() has run, so a silent module still carries out the
        // write.
        if (!answer || module->fault().silent)
            continue;
        const QByteArray bytes = withFault(*answer, module->fault());
        qCDebug(lcSim, "QLIX-%dR at address %d answers %s", module->model().model, module->address(),
                bytes.toHex(' ').constData());
        // On a collision only the bytes are merged; fault and latency stay those of the module
        // added first.
        if (line)
            line->bytes = collide(line->bytes, bytes);
        else
            line = SimReply{bytes, module->fault(), module->latency()};
    }
    return line;
}

QList<Delivery> VirtualBus::write(const QByteArray &request, int baud)
{
    qCDebug(lcSim, "heard %s at %d baud", request.toHex(' ').constData(), baud);
    // Checked before transact(), so a request that collides changes nothing in a module.
    if (lineBusy()) {
        qCDebug(lcSim, "the request collided with the reply still on the line");
        emit collided(request);
        return {};
    }
    const std::optional<SimReply> reply = transact(request, baud);
    // Without a reply lineFreeAt_ stays as it was, and the master may write again at once.
    if (!reply)
        return {};
    QList<Delivery> plan = DeliveryPlan::plan(request.size(), *reply, baud, timing_);
    if (!plan.isEmpty())
        lineFreeAt_ = clock_.now() + plan.last().at;
    return plan;
}

void VirtualBus::freezeClock()
{
    clock_.freeze();
}

void VirtualBus::runClock()
{
    clock_.run();
}

void VirtualBus::advanceClock(SimClock::Time step)
{
    // The clock moves before the signal, so that listeners already see the new time.
    clock_.advance(step);
    emit clockAdvanced();
}
