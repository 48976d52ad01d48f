// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/rtuexchange.h"
#include "search/identification.h"
#include "search/searchpace.h"
#include "search/searchsweep.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CommPort;
class QTimer;

// The bus search on one port: the sweep's addresses and rates, one identification query per
// address, and a module found for each identification reply from the address asked (any
// other frame lists nothing), once per address and rate in a search. The window and the
// scanner drive it and show what it reports; it owns the port, the sweep and the timer
// (object name "Timer").
//
// At a ticked pace (SearchPace) each tick of the timer asks one address. At the quick pace
// the timer ends each wait instead: the query's first-byte wait, then the reply's if a byte
// came. Bytes that come after an address's wait was over, garbled or whole, are never
// dropped unseen: every address of the pass whose module may have sent them is asked again,
// with an allowance grown to the latency they showed, and the rest of the pass goes on with
// the full allowance, so that a module slower than the first-byte allowance is still found.
//
// Each module found carries its latency: how long after its query's end on the line and the
// silence after it its reply started, taken back from the time its last byte came.
//
// On a line whose server fixes the rate (CommPort::rateFixed()) the search is the one pass
// at the rate the port is set to. No query is sent while an earlier one is still queued in
// the port (a stalled line), at either pace; a port that fails resumes the sweep at the first address whose answer it may
// have lost.
class SearchRun : public QObject
{
    Q_OBJECT

public:
    // What goes to each address: the identification query, the other protocol's query
    // (whose answers are read and dropped), or nothing (the sweep still moves on).
    enum class Query { Modbus, Ztor, None };
    enum class State { Idle, Searching, Paused };
    // Asked at every query and every answer, as the window reads its protocol box then.
    using QueryChoice = std::function<Query()>;
    // The time latencies and waits are measured on, from any origin.
    using Clock = std::function<std::chrono::microseconds()>;

    SearchRun(std::unique_ptr<CommPort> port, SearchSweep sweep, QObject *parent = nullptr);
    ~SearchRun() override;

    [[nodiscard]] CommPort &port() const { return *port_; }
    [[nodiscard]] const SearchSweep &sweep() const { return sweep_; }
    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] const SearchPace &pace() const { return pace_; }

    // What the port's line makes of a search, for the views to say: on one whose server fixes
    // the rate, that only the rate the port is set to is searched. Empty otherwise.
    [[nodiscard]] QString lineNote() const;

    void setQueryChoice(QueryChoice choice) { queryChoice_ = std::move(choice); }
    // The steady clock unless set: a test that steps a simulated line sets the line's clock,
    // and ends each wait by tick() once that clock has come to waitEnd().
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // When the timer ends the current wait (or the next tick comes), on the clock; nothing
    // while no timer runs, as while a query waits to leave the port.
    [[nodiscard]] std::optional<std::chrono::microseconds> waitEnd() const;
    // Takes effect at the next start().
    void setPace(SearchPace pace);

    // No search runs: the timer is off, with the period the window's search starts with at baud.
    void standBy(int baud);
    // A new search from the first address, on the open port at the rate it is set to; that
    // rate's pass is the first, so chosenRateCode (SearchSweep::rateIndex) is skipped later.
    void start(quint8 chosenRateCode);
    // Pausing closes the port; continuing opens it and goes on with the next address (at the
    // quick pace, with the address whose wait the pause cut short).
    void pause();
    void resume();
    // The search is over without an end: the timer is off, the port left as it is.
    void stop();

    // One step, as on every timeout of the timer: at a ticked pace the next query, at the
    // quick pace the end of the current wait.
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
    // Bytes came later than the first-byte allowance of the addresses that may have sent
    // them: the sweep goes back to the first of them, from, each is asked with the time its
    // module would have needed, and the rest of the pass has the full allowance.
    void askingAgain(quint8 from);
    void moduleFound(const FoundModule &module);
    // Paused by pause() or by a failure of the port while searching.
    void paused();
    // Every pass is over and the port closed.
    void finished();
    // The port failed; the message names it, its device and the reason. A search under way
    // is paused where the sweep stands (at the first address whose answer may be lost).
    void failed(const QString &message);

private:
    // What the current wait of the quick pace is for.
    enum class Wait {
        Nothing,   // the next tick asks the next address
        Sent,      // the query is still in the port
        FirstByte, // the query is on the line: does its module start answering?
        Reply,     // a byte came: the reply's time
        Silence,   // between frames, before the next query
        Queued,    // an earlier query has not left the port yet: look again
        PassEnd,   // the last address was asked: could a module asked late in the pass still answer?
    };

    // A query of the quick pace's pass whose module may still start answering.
    struct Asked {
        quint8 address;
        std::chrono::microseconds answerFrom; // its end on the line and the silence after it
        std::chrono::milliseconds allowance;  // the time its module was given to start from then
        bool answered = false;
    };

    void runPass(bool newPass);
    void tickAtPeriod();
    [[nodiscard]] bool nextPass();
    [[nodiscard]] bool switchPassRate(int baud);
    void finish();
    [[nodiscard]] bool send(Query query, quint8 address);
    void queryLeft();
    void awaitAnswer();
    void received(int commEvent);
    void listIfAsked(const std::optional<RegisterReply> &reply);
    void list(const RegisterReply &reply);
    void portFailed(const QString &message);

    // The quick pace.
    void quickReceived();
    void askNext();
    void endPass();
    void startFirstByteWait();
    void byteCame();
    [[nodiscard]] bool expectWholeAnswer();
    void firstByteOver();
    void answerCame();
    void replyOver();
    void settle();
    [[nodiscard]] bool lateBytesWaiting();
    [[nodiscard]] bool askAgainFor(std::optional<quint8> sender, std::chrono::microseconds firstByte);
    void watchForBytes();
    void rewindTo(quint8 address);
    [[nodiscard]] std::optional<quint8> firstUnsettled() const;
    void wait(Wait what, std::chrono::microseconds time);
    void waitUntil(Wait what, std::chrono::microseconds end);

    std::unique_ptr<CommPort> port_;
    RtuExchange link_;
    SearchSweep sweep_;
    SearchPace pace_;
    QueryChoice queryChoice_;
    Clock clock_;
    QTimer *timer_;
    State state_ = State::Idle;
    quint8 chosenRateCode_ = 0;
    int pass_ = 0;
    int done_ = 0;
    // The address whose query is still in the port; a failure that threw it away resumes there.
    std::optional<quint8> queryInPort_;
    std::optional<std::chrono::microseconds> waitEnd_;
    // Listed in this search, by address and rate listed.
    QList<std::pair<quint8, int>> listed_;

    // The query of the address asked last: what it was, its length and its answer's, and
    // when that answer may start (its end on the line and the silence after it).
    quint8 asked_ = 0;
    Query query_ = Query::Modbus;
    int queryBytes_ = 0;
    int answerBytes_ = 0;
    std::chrono::microseconds answerFrom_{0};

    Wait wait_ = Wait::Nothing;
    std::optional<std::chrono::microseconds> firstByteAt_; // of what answered the current wait
    std::chrono::milliseconds allowance_{0}; // the first-byte allowance of this pass
    // Allowances grown for addresses asked again in this pass.
    QHash<quint8, std::chrono::milliseconds> grown_;
    // This pass's queries in the order asked, but for those of addresses to be asked again.
    QList<Asked> recent_;
};
