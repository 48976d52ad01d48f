// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ptypair.h"

#include "bench/benchsupport.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace Bench {

// Runs socat as a child process that makes two linked ptys under the names given. start() succeeds
// only when socat is running and both links exist; stop() ends the process and also serves the
// destructor. The names stay in the object, so start() after stop() makes the pair again behind
// the same links.
PtyPair::PtyPair(QString masterEnd, QString moduleEnd)
    : masterEnd_(std::move(masterEnd))
    , moduleEnd_(std::move(moduleEnd))
{
}

PtyPair::~PtyPair()
{
    stop();
}

bool PtyPair::start(QString &why)
{
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (socat.isEmpty()) {
        why = QStringLiteral("socat is not installed (Debian package socat)");
        return false;
    }
    const QString end = QStringLiteral("pty,raw,echo=0,link=%1");
    socat_.start(socat, {end.arg(masterEnd_), end.arg(moduleEnd_)});
    if (!socat_.waitForStarted()) {
        why = QStringLiteral("cannot start socat: %1").arg(socat_.errorString());
        return false;
    }
    const bool ready = runUntil(
        [this] {
            // A socat that exits early also ends the wait, instead of using up the ten seconds;
            // hence the state is asked again below.
            return socat_.state() != QProcess::Running ||
                   (QFileInfo::exists(masterEnd_) && QFileInfo::exists(moduleEnd_));
        },
        10s);
    if (!ready || socat_.state() != QProcess::Running) {
        why = QStringLiteral("socat made no pty pair: %1").arg(QString::fromLocal8Bit(socat_.readAllStandardError()));
        return false;
    }
    return true;
}

void PtyPair::stop()
{
    if (socat_.state() == QProcess::NotRunning)
        return;
    socat_.terminate();
    // Asks first and kills only when socat has not ended within five seconds.
    if (!socat_.waitForFinished(5000)) {
        socat_.kill();
        socat_.waitForFinished(5000);
    }
}

} // namespace Bench
