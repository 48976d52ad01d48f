// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

class QProcess;

// Long enough for a loaded machine, short enough that a hung program still ends a test.
inline constexpr std::chrono::minutes HangGuard{2};

// What a program run to its end returned and printed. The exit code is -1 when it crashed,
// or hung and was killed after HangGuard.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};
[[nodiscard]] ProgramRun runToEnd(const QString &program, const QStringList &arguments);

// The first line a child process prints (a server's "ready" line, such as the path of its
// pseudo-terminal), as soon as it is out; empty when the process ends or 30 s pass first.
[[nodiscard]] QString firstLine(QProcess &process);

// Ends a child process that still runs: SIGTERM, then SIGKILL if that is not enough.
void stopProcess(QProcess &process);
