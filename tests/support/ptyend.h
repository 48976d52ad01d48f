// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QSocketNotifier;

// A pseudo-terminal whose far end the test holds: the port under test opens path(), what
// it sends is collected from the master as it comes, and what the test writes to the
// master arrives at the port. The terminal's own side is held open too, so that the
// master never sees a hang-up while the port is closed. A link gives it a second name, as
// /dev/serial/by-id gives an adapter.
class PtyEnd
{
public:
    PtyEnd();
    ~PtyEnd();
    PtyEnd(const PtyEnd &) = delete;
    PtyEnd &operator=(const PtyEnd &) = delete;

    // Why the pseudo-terminal could not be made; empty when it was.
    [[nodiscard]] const QString &error() const { return error_; }
    // "/dev/pts/N"
    [[nodiscard]] const QString &path() const { return path_; }
    // A link to path().
    [[nodiscard]] QString link() const { return links_.filePath(QStringLiteral("line")); }
    // Everything the port has sent so far.
    [[nodiscard]] const QByteArray &received() const { return received_; }
    // To the port, as the line would deliver it.
    [[nodiscard]] bool send(const QByteArray &bytes) const;

private:
    void read();

    int master_ = -1;
    int terminal_ = -1;
    QString path_;
    QTemporaryDir links_;
    QString error_;
    QByteArray received_;
    std::unique_ptr<QSocketNotifier> readable_;
};
