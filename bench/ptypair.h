// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

// A pty pair made by socat, each end behind a link of a fixed name, as a by-id name stays
// the same when an adapter is unplugged and plugged back: stopping socat takes both ends
// away, starting it again makes new ptys behind the same links.
namespace Bench {

class PtyPair
{
public:
    // The links to make: one end for the master, the other for the modules.
    PtyPair(QString masterEnd, QString moduleEnd);
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    // Starts socat and waits until both links exist; false, with why, when they do not.
    [[nodiscard]] bool start(QString &why);
    void stop();

    [[nodiscard]] const QString &masterEnd() const { return masterEnd_; }
    [[nodiscard]] const QString &moduleEnd() const { return moduleEnd_; }

private:
    QString masterEnd_;
    QString moduleEnd_;
    QProcess socat_;
};

} // namespace Bench
