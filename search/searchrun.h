#pragma once

#include "link/link.h"
#include "search/identification.h"
#include "search/searchpace.h"
#include "search/searchsweep.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class CommPort;
class QTimer;

// The bus search on one port: the sweep's addresses and rates, one identification query per
// tick of its timer (object name "Timer"), every valid answer a module found. The window and
// the scanner drive it and show what it reports; it owns the port, the sweep and the timer.
//
// A tick never queries while an earlier query is still queued in the port (a stalled line);
// a port that fails with a query still in it resumes the sweep at that query's address.
class SearchRun : public QObject
{
    Q_OBJECT

public:
    // What goes to each address: the identification query, the other protocol's query
    // (whose answers are read and dropped), or nothing (the sweep still moves on).
    enum class Query { Modbus, Ztor, None };
    enum class State { Idle, Searching, Paused };
    // Asked at every tick and every answer, as the window reads its protocol box then.
    using QueryChoice = std::function<Query()>;

    SearchRun(std::unique_ptr<CommPort> port, SearchSweep sweep, QObject *parent = nullptr);
    ~SearchRun() override;

    [[nodiscard]] CommPort &port() const { return *port_; }
    [[nodiscard]] const SearchSweep &sweep() const { return sweep_; }
    [[nodiscard]] State state() const { return state_; }

    void setQueryChoice(QueryChoice choice) { queryChoice_ = std::move(choice); }
    void setPace(SearchPace pace);

    // No search runs: the timer is off, with the period a search at baud starts with.
    void standBy(int baud);
    // A new search from the first address, on the open port at the rate it is set to; that
    // rate's pass is the first, so chosenRateCode (SearchSweep::rateCode) is skipped later.
    void start(quint8 chosenRateCode);
    // Pausing closes the port; continuing opens it and goes on with the next address.
    void pause();
    void resume();
    // The search is over without an end: the timer is off, the port left as it is.
    void stop();

    // One step, as on every timeout of the timer.
    void tick();
    // Closes the port if open; a close that drained it got a queued query out.
    void closePort();

signals:
    // pass counts from 1; baud is the rate the port is set to for it.
    void passStarted(int pass, int baud);
    // The query to address goes out now (with Query::None, the address is passed over).
    void asking(quint8 address);
    // The sweep has moved past address; done addresses of this search so far.
    void queried(quint8 address, int done);
    void moduleFound(const FoundModule &module);
    // Paused by pause() or by a failure of the port while searching.
    void paused();
    // Every pass is over and the port closed.
    void finished();
    // The port failed; the message names it, its device and the reason. A search under way
    // is paused where the sweep stands (at the first address whose query did not get out).
    void failed(const QString &message);

private:
    void runPass();
    [[nodiscard]] bool switchPassRate(int baud);
    void finish();
    [[nodiscard]] bool send(Query query, quint8 address);
    void received(int commEvent);
    void portFailed(const QString &message);

    std::unique_ptr<CommPort> port_;
    Link link_;
    SearchSweep sweep_;
    SearchPace pace_;
    QueryChoice queryChoice_;
    QTimer *timer_;
    State state_ = State::Idle;
    quint8 chosenRateCode_ = 0;
    int pass_ = 0;
    int done_ = 0;
    // The address whose query is still in the port; a failure that threw it away resumes there.
    std::optional<quint8> queryInPort_;
};
