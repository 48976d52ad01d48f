#pragma once

#include <QString>

class QProcess;

// The first line a child process prints (a server's "ready" line, such as the path of its
// pseudo-terminal), as soon as it is out; empty when the process ends or 30 s pass first.
[[nodiscard]] QString firstLine(QProcess &process);

// Ends a child process that still runs: SIGTERM, then SIGKILL if that is not enough.
void stopProcess(QProcess &process);
