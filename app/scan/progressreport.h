// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

#include <chrono>

class QIODevice;
struct FoundModule;

// Where a scan stands, for the person or the log watching standard error. On a terminal
// one line redrawn in place, with a bar over all the queries of the scan; elsewhere (a
// pipe, a log file) plain lines: each pass as it starts, each module as it is found, each
// address a quick scan asks again, the end.
class ProgressReport
{
    Q_DECLARE_TR_FUNCTIONS(ProgressReport)

public:
    ProgressReport(QIODevice &out, bool terminal, int passes, int queries, quint8 from, quint8 to);

    void passStarted(int pass, int baud);
    void queried(quint8 address, int done);
    void moduleFound(const FoundModule &module);
    // A module answered later than firstByte: from address from on, this pass is asked again,
    // each address given allowance at least.
    void askingAgain(quint8 from, std::chrono::milliseconds firstByte, std::chrono::milliseconds allowance);
    void finished(int found);
    // Before a failure is reported: the bar's line is cleared.
    void interrupted();

private:
    void write(const QString &text);
    void clearBar();

    QIODevice &out_;
    const bool terminal_;
    const int passes_;
    const int queries_;
    const quint8 from_;
    const quint8 to_;
    int pass_ = 0;
    int baud_ = 0;
    bool barShown_ = false;
};
