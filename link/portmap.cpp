// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/portmap.h"

#include "link/netline.h"
#include "link/typedtext.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

#include <algorithm>

namespace PortMap {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Moves pos past the whole run, leading zeros included, but returns it without them. The last
// digit stays, so "000" gives "0" and not an empty run.
QStringView digitRun(QStringView text, qsizetype &pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    QStringView run = text.sliced(start, pos - start);
    while (run.size() > 1 && run.front() == u'0')
        run = run.sliced(1);
    return run;
}

// Runs of digits compare by their value, everything else character by character.
bool naturalLess(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const QStringView na = digitRun(a, i);
            const QStringView nb = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare as text. Nothing is converted, so no run can overflow. "ttyUSB2" comes
            // before "ttyUSB10" because one digit is fewer than two.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (const int c = na.compare(nb); c != 0)
                return c < 0;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has ended: the one with less left goes first, "ttyS" before "ttyS1". Equal names
    // give false, as a sort's comparison must.
    return a.size() - i < b.size() - j;
}

bool isAdapter(const QString &name)
{
    return name.startsWith(QLatin1String("ttyUSB")) || name.startsWith(QLatin1String("ttyACM"));
}

// The devices of port numbers 1 … count from one listing of the system's ports.
QStringList listed(int count)
{
    QStringList found;
#ifdef Q_OS_WIN
    // The names are fixed here, without asking whether the system has such a port.
    for (int n = 1; n <= count; ++n)
        found << QStringLiteral("COM%1").arg(n);
#else
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    QStringList names;
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    const QStringList order = ordered(names);
    for (int n = 1; n <= count; ++n) {
        // value() gives an empty string past the end, so the result has count entries however few
        // ports exist. Callers index it by port number.
        const QString name = order.value(n - 1);
        // Only the names were sorted, so the port is looked up again for its device path.
        const auto port = std::find_if(ports.cbegin(), ports.cend(),
                                       [&](const QSerialPortInfo &p) { return p.portName() == name; });
        found << (name.isEmpty() || port == ports.cend() ? QString() : port->systemLocation());
    }
#endif
    return found;
}

} // namespace

QStringList ordered(QStringList names)
{
    // USB adapters come before all other ports: ttyS0, ttyUSB10, ttyUSB2 become ttyUSB2, ttyUSB10,
    // ttyS0. Names that compare equal, such as "ttyS01" and "ttyS1", keep the order of the
    // listing.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const bool adapterA = isAdapter(a);
        return adapterA != isAdapter(b) ? adapterA : naturalLess(a, b);
    });
    return names;
}

QString nameFor(int portNumber, const QStringList &names)
{
    return portNumber >= 1 ? ordered(names).value(portNumber - 1) : QString();
}

QStringList devices(int count, const ExplicitDevices &explicitDevices)
{
    // A named device replaces the listed one at its number. The others keep their places, and the
    // replaced device does not move to another number.
    QStringList found = listed(count);
    for (auto named = explicitDevices.cbegin(); named != explicitDevices.cend(); ++named) {
        if (named.key() >= 1 && named.key() <= count)
            found[named.key() - 1] = named.value();
    }
    return found;
}

QString deviceFor(int portNumber, const ExplicitDevices &explicitDevices)
{
    if (portNumber < 1)
        return {};
    // A named device opens without a look at the listing.
    const auto named = explicitDevices.constFind(portNumber);
    // Lists only up to the number asked for; a number without a port gives an empty string.
    return named != explicitDevices.cend() ? *named : listed(portNumber).value(portNumber - 1);
}

QString displayName(const QString &device)
{
    if (device.isEmpty())
        return QCoreApplication::translate("PortMap", "没有设备");
    // A network line is no path: its URL is shown as written.
    return NetLine::isUrl(device) ? TypedText::shown(device, TypedText::ShownPathCharacters) : TypedText::path(device);
}

} // namespace PortMap
