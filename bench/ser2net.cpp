// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ser2net.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto StartBound = 20s; // a loaded machine, not a measure

} // namespace

Ser2net::Ser2net(QString device, Mode mode, CharDelay charDelay)
    : device_(std::move(device))
    , mode_(mode)
    , charDelay_(charDelay)
{
}

Ser2net::~Ser2net()
{
    // Runs before the members are destroyed, so the process has been told to end while its
    // temporary directory still exists.
    stop();
}

quint16 Ser2net::freePort()
{
    // Port 0 lets the system choose. The probe stops listening when it goes out of scope, so the
    // number is free at that moment but not reserved; 0 means that no port was had.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool Ser2net::listening(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    // A table that cannot be read counts as nobody listening.
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // "  0: 0100007F:B77B 00000000:0000 0A …": local address and port in hex, state 0A is LISTEN.
    const QByteArray local = QByteArray(":") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ';
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The size check passes over the empty piece after the last newline. Only the port is
        // compared, padded to four digits: port 80 is looked for as ":0050 ", whatever the local
        // address before it.
        if (fields.size() > 3 && (fields.at(1) + ' ').endsWith(local) && fields.at(3) == "0A")
            return true;
    }
    return false;
}

bool Ser2net::start()
{
    // Only the two directories named are searched, not PATH, which often lacks /usr/sbin for an
    // ordinary user.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ser2net"), {"/usr/sbin", "/usr/bin"});
    if (program.isEmpty()) {
        error_ = QStringLiteral("ser2net is missing: install the Debian package ser2net (./test installs it)");
        return false;
    }
    // Started again, it listens where it did, as a server switched on again does.
    if (port_ == 0)
        port_ = freePort();
    const QString accepter = mode_ == Mode::Rfc2217 ? QStringLiteral("telnet(rfc2217),tcp") : QStringLiteral("tcp");
    QString config = QStringLiteral("connection: &line\n"
                                    "  accepter: %1,127.0.0.1,%2\n"
                                    "  connector: serialdev,%3,9600n81,local\n")
                         .arg(accepter)
                         .arg(port_)
                         .arg(device_);
    // Appended under the same connection, so the indentation has to match the lines above; with
    // Default nothing is written and ser2net's own setting holds.
    if (charDelay_ == CharDelay::Off)
        config += QStringLiteral("  options:\n    chardelay: false\n");
    QFile file(dir_.filePath(QStringLiteral("ser2net.yaml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        error_ = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    // Closing flushes the text to disk before ser2net reads it.
    file.close();
    // Error output joins standard output, so the message below can quote either.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // With -n ser2net stays in the foreground and remains this QProcess's child; if it detached,
    // state() and stop() would act on a process already gone.
    process_.start(program, {"-n", "-c", file.fileName(), "-P", dir_.filePath(QStringLiteral("ser2net.pid"))});
    if (!process_.waitForStarted()) {
        error_ = QStringLiteral("ser2net did not start: %1").arg(process_.errorString());
        return false;
    }
    const QDeadlineTimer deadline(StartBound);
    while (!listening(port_)) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("ser2net does not listen on %1: %2").arg(port_).arg(QString::fromLocal8Bit(process_.readAll()));
            return false;
        }
        // Serves as the pause between two looks at the table: 20 ms at most, less when the process
        // ends, which the next turn then reports.
        process_.waitForFinished(20);
    }
    return true;
}

void Ser2net::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // Asks first and kills after five seconds. port_ is kept, so a later start() comes back at the
    // same url().
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString Ser2net::url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(mode_ == Mode::Rfc2217 ? QStringLiteral("rfc2217") : QStringLiteral("tcp")).arg(port_);
}
