#pragma once

#include "app/scan/scanwait.h"
#include "link/link.h"
#include "search/identification.h"
#include "search/searchsweep.h"

#include <QList>
#include <QObject>

class CommPort;
class QTimer;

// The window's search without the window: on one port, one identification query per tick
// of its timer, address after address, pass after pass, as the main window's sweep steps
// them, waiting per address as ScanWait says. Every valid reply is a module found. Unlike
// the window it may search 28800, listing what answers there at that rate.
class Scanner : public QObject
{
    Q_OBJECT

public:
    // rates, not empty: the first one is searched first, the others in the sweep's order.
    Scanner(CommPort &port, quint8 from, quint8 to, const QList<int> &rates, ScanWait wait,
            QObject *parent = nullptr);

    // Opens the port at the first rate and starts the timer; a port that fails ends the
    // scan through failed().
    void start();

    [[nodiscard]] int passes() const { return passes_; }
    [[nodiscard]] int queries() const { return passes_ * sweep_.addressesPerPass(); }
    [[nodiscard]] const QList<FoundModule> &found() const { return found_; }

    // One step, as on every timeout of the timer (object name "Timer").
    void tick();

signals:
    // pass counts from 1.
    void passStarted(int pass, int baud);
    // done of queries() have gone out; the last one to address.
    void queried(quint8 address, int done);
    void moduleFound(const FoundModule &module);
    // Every pass is over and the port closed.
    void finished();
    // The port failed; the message names it, its device and the reason. The scan is over.
    void failed(const QString &message);

private:
    [[nodiscard]] bool beginPass(int baud);
    void finish();
    void received(int commEvent);
    void portFailed(const QString &message);

    CommPort &port_;
    Link link_;
    SearchSweep sweep_;
    const int firstRate_;
    const ScanWait wait_;
    const int passes_;
    QTimer *timer_;
    int pass_ = 0;
    int done_ = 0;
    QList<FoundModule> found_;
};
