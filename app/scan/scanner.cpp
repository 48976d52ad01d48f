// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scan/scanner.h"

#include "link/commport.h"
#include "search/searchrun.h"

namespace {

// The passes of a sweep: the first rate's, then one for each rate the sweep moves on to.
int countPasses(SearchSweep sweep, quint8 firstRateCode)
{
    int passes = 1;
    while (sweep.nextPassRate(firstRateCode))
        ++passes;
    return passes;
}

} // namespace

Scanner::Scanner(std::unique_ptr<CommPort> port, quint8 from, quint8 to, const QList<int> &rates, SearchPace pace,
                 QObject *parent)
    : QObject(parent)
    , run_(new SearchRun(std::move(port), SearchSweep(from, to, rates), this))
    , firstRate_(rates.constFirst())
    , passes_(run_->port().rateFixed() ? 1 : countPasses(run_->sweep(), SearchSweep::rateIndex(firstRate_)))
{
    run_->setPace(pace);
    connect(run_, &SearchRun::passStarted, this, &Scanner::passStarted);
    connect(run_, &SearchRun::queried, this, &Scanner::queried);
    connect(run_, &SearchRun::askingAgain, this, &Scanner::askingAgain);
    connect(run_, &SearchRun::moduleFound, this, [this](const FoundModule &module) {
        found_ << module;
        emit moduleFound(module);
    });
    // A close that gave up on the last query has ended the scan already.
    connect(run_, &SearchRun::finished, this, [this] {
        if (!failed_)
            emit finished();
    });
    connect(run_, &SearchRun::failed, this, [this](const QString &message) {
        failed_ = true;
        run_->stop(); // no continuing: the scan is over
        emit failed(message);
    });
}

Scanner::~Scanner() = default;

CommPort &Scanner::port() const
{
    return run_->port();
}

QString Scanner::lineNote() const
{
    return run_->lineNote();
}

const SearchPace &Scanner::pace() const
{
    return run_->pace();
}

int Scanner::queries() const
{
    return passes_ * run_->sweep().addressesPerPass();
}

void Scanner::start()
{
    found_.clear();
    failed_ = false;
    CommPort &port = run_->port();
    port.closeIfOpen();
    port.setUpLine(firstRate_);
    if (port.openIfClosed())
        run_->start(SearchSweep::rateIndex(firstRate_));
}

void Scanner::tick()
{
    run_->tick();
}
