// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "search/identification.h"
#include "search/searchpace.h"

#include <QList>
#include <QObject>

#include <memory>

class CommPort;
class SearchRun;

// The window's search without the window: the same SearchRun on one port, address after
// address, pass after pass, at the pace asked for, listing what the search finds.
// Unlike the window it may search 28800, listing what answers there at that rate, and a
// failure of the port ends the scan.
class Scanner : public QObject
{
    Q_OBJECT

public:
    // rates, not empty: the first one is searched first, the others in the sweep's order.
    Scanner(std::unique_ptr<CommPort> port, quint8 from, quint8 to, const QList<int> &rates, SearchPace pace,
            QObject *parent = nullptr);
    ~Scanner() override;

    // Opens the port at the first rate and starts the search; a port that fails ends the
    // scan through failed().
    void start();

    [[nodiscard]] CommPort &port() const;
    [[nodiscard]] int passes() const { return passes_; }
    [[nodiscard]] int queries() const;
    [[nodiscard]] const SearchPace &pace() const;
    // On a line whose server fixes the rate, that only the first rate is searched (at the
    // rate the port is set to once started); empty otherwise.
    [[nodiscard]] QString lineNote() const;
    [[nodiscard]] const QList<FoundModule> &found() const { return found_; }

    // One step, as on every timeout of the search's timer (object name "Timer").
    void tick();

signals:
    // pass counts from 1.
    void passStarted(int pass, int baud);
    // done of queries() have gone out; the last one to address.
    void queried(quint8 address, int done);
    void moduleFound(const FoundModule &module);
    // A quick scan asks again from address from: a module answered later than its allowance.
    void askingAgain(quint8 from);
    // Every pass is over and the port closed.
    void finished();
    // The port failed; the message names it, its device and the reason. The scan is over.
    void failed(const QString &message);

private:
    SearchRun *run_;
    const int firstRate_;
    const int passes_;
    QList<FoundModule> found_;
    bool failed_ = false;
};
