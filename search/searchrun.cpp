// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchrun.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/logging.h"

#include <QTimer>

#include <algorithm>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

constexpr int QueryBytes = LineTime::FrameBytes;
constexpr int AnswerBytes = Frames::registerReplyLength(ModuleFacts::EveryModel::Identification.count);
// Between its queries the quick pace watches the line byte by byte: when the first one came
// tells whose answer it may be.
constexpr int FirstByteThreshold = 1;

microseconds steadyNow()
{
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch());
}

} // namespace

SearchRun::SearchRun(std::unique_ptr<CommPort> port, SearchSweep sweep, QObject *parent)
    : QObject(parent)
    , port_(std::move(port))
    , link_(*port_)
    , sweep_(sweep)
    , queryChoice_([] { return Query::Modbus; })
    , clock_(steadyNow)
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setTimerType(pace_.timerType());
    connect(timer_, &QTimer::timeout, this, &SearchRun::tick);
    connect(port_.get(), &CommPort::onComm, this, &SearchRun::received);
    connect(port_.get(), &CommPort::portFailed, this, &SearchRun::portFailed);
    connect(port_.get(), &CommPort::outputWritten, this, &SearchRun::queryLeft);
}

SearchRun::~SearchRun() = default;

QString SearchRun::lineNote() const
{
    if (!port_->rateFixed())
        return {};
    return tr("COM%1 (%2) 的波特率由服务器设定：搜索只用 %3 波特")
        .arg(port_->commPort())
        .arg(port_->deviceName())
        .arg(port_->baudRate());
}

void SearchRun::setPace(SearchPace pace)
{
    pace_ = pace;
    timer_->setTimerType(pace_.timerType());
}

std::optional<microseconds> SearchRun::waitEnd() const
{
    return timer_->isActive() ? waitEnd_ : std::nullopt;
}

void SearchRun::standBy(int baud)
{
    timer_->stop();
    timer_->setInterval(SearchSweep::period(baud));
}

void SearchRun::start(quint8 chosenRateCode)
{
    chosenRateCode_ = chosenRateCode;
    sweep_.start();
    pass_ = 1;
    done_ = 0;
    listed_.clear();
    emit passStarted(pass_, port_->baudRate());
    runPass(true);
}

void SearchRun::runPass(bool newPass)
{
    const int baud = port_->baudRate();
    state_ = State::Searching;
    // At a ticked pace the timer's period follows the rate the port runs at.
    if (pace_.ticked()) {
        // A network line's own delay lengthens every address's time.
        const milliseconds period = pace_.at(baud) + port_->networkAllowance();
        timer_->setSingleShot(false);
        timer_->start(period);
        waitEnd_ = clock_() + period;
        qCDebug(lcSearch, "searching at %d baud from address %d, a query every %d ms", baud, sweep_.nextAddress(),
                timer_->interval());
        return;
    }
    if (newPass) {
        allowance_ = pace_.firstByte();
        grown_.clear();
        recent_.clear();
    }
    qCDebug(lcSearch, "searching at %d baud from address %d, %lld ms for a first byte", baud, sweep_.nextAddress(),
            qlonglong(allowance_.count()));
    timer_->setSingleShot(true);
    wait(Wait::Nothing, 0us);
}

void SearchRun::pause()
{
    state_ = State::Paused;
    qCDebug(lcSearch, "search paused before address %d", sweep_.nextAddress());
    timer_->stop();
    // A wait cut short is asked again on continuing.
    if (const std::optional<quint8> from = firstUnsettled())
        rewindTo(*from);
    wait_ = Wait::Nothing;
    recent_.clear();
    emit paused();
    closePort();
}

void SearchRun::resume()
{
    if (port_->openIfClosed())
        runPass(false);
}

void SearchRun::stop()
{
    state_ = State::Idle;
    timer_->stop();
    wait_ = Wait::Nothing;
    recent_.clear();
    grown_.clear();
}

void SearchRun::tick()
{
    if (pace_.ticked()) {
        tickAtPeriod();
        return;
    }
    switch (wait_) {
    case Wait::Nothing:
    case Wait::Silence:
    case Wait::Queued:
        if (!lateBytesWaiting())
            askNext();
        break;
    case Wait::Sent:
        break; // outputWritten() starts the next wait
    case Wait::FirstByte:
        firstByteOver();
        break;
    case Wait::Reply:
        replyOver();
        break;
    case Wait::PassEnd:
        if (!lateBytesWaiting()) {
            wait_ = Wait::Nothing;
            (void)nextPass();
        }
        break;
    }
}

void SearchRun::tickAtPeriod()
{
    waitEnd_ = clock_() + timer_->intervalAsDuration();
    // A stalled line: no query is queued behind one that has not left.
    if (port_->bytesToWrite() > 0)
        return;
    // A pass ends on the tick after the one that queried its last address, so that the
    // last reply is not thrown away by the rate change.
    if (sweep_.passOver() && !nextPass())
        return;

    const quint8 address = sweep_.nextAddress();
    emit asking(address);
    // A query that met a failed port has paused the search where it stands.
    if (!send(queryChoice_(), address))
        return;
    if (port_->bytesToWrite() > 0)
        queryInPort_ = address;
    sweep_.advance();
    emit queried(address, ++done_);
}

// False when the search is over or the port refused the next rate.
bool SearchRun::nextPass()
{
    qCDebug(lcSearch, "pass at %d baud done", port_->baudRate());
    // The server of a line whose rate it fixes has no other: the one pass at it was the search.
    const std::optional<int> baud = port_->rateFixed() ? std::nullopt : sweep_.nextPassRate(chosenRateCode_);
    if (!baud) {
        finish();
        return false;
    }
    return switchPassRate(*baud);
}

// False when the port refused the rate; the search is then paused.
bool SearchRun::switchPassRate(int baud)
{
    closePort();
    port_->setSettings(BaudCode::settingsText(QString::number(baud)));
    timer_->stop();
    emit passStarted(++pass_, baud);
    runPass(true);
    return port_->openIfClosed();
}

void SearchRun::finish()
{
    state_ = State::Idle;
    qCDebug(lcSearch, "search ended after %d queries", done_);
    timer_->stop();
    closePort();
    emit finished();
}

// Sends the query and takes note of it: its answer is awaited from its end on the line, made
// exact once the port says that it has left.
bool SearchRun::send(Query query, quint8 address)
{
    switch (query) {
    case Query::Modbus:
        if (!link_.sendRequest(Identification::query(address)))
            return false;
        break;
    case Query::Ztor:
        if (!port_->output(Frames::Ztor::query(address)))
            return false;
        port_->setInBufferCount(0);
        port_->setRThreshold(Frames::Ztor::ReplyLength);
        break;
    case Query::None:
        break;
    }
    asked_ = address;
    query_ = query;
    queryBytes_ = query == Query::Ztor ? Frames::Ztor::QueryLength : QueryBytes;
    answerBytes_ = query == Query::Ztor ? Frames::Ztor::ReplyLength : AnswerBytes;
    awaitAnswer();
    return true;
}

void SearchRun::queryLeft()
{
    if (port_->bytesToWrite() == 0)
        queryInPort_.reset();
    awaitAnswer();
    if (!pace_.ticked() && wait_ == Wait::Sent)
        startFirstByteWait();
}

// The answer to the query sent last may start once the query has been on the line and the
// silence after it has passed, and reaches the tool after what a network line adds: every
// wait of the quick pace counts from then, and a module's latency too.
void SearchRun::awaitAnswer()
{
    const int baud = port_->baudRate();
    answerFrom_ = clock_() + LineTime::ofBytes(queryBytes_, baud) + LineTime::silence(baud) + port_->networkAllowance();
}

void SearchRun::received(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return;
    if (!pace_.ticked()) {
        quickReceived();
        return;
    }
    if (queryChoice_() != Query::Modbus) {
        (void)port_->input(); // the other protocol's answers are read and dropped
        return;
    }
    listIfAsked(link_.takeReply(commEvent));
}

void SearchRun::listIfAsked(const std::optional<RegisterReply> &reply)
{
    if (reply && Identification::answers(reply->bytes(), asked_))
        list(*reply);
}

void SearchRun::list(const RegisterReply &reply)
{
    FoundModule module = Identification::decode(reply, port_->baudRate());
    const std::pair<quint8, int> where{module.address, module.baud};
    if (listed_.contains(where))
        return;
    listed_ << where;
    // The reply started its own line time before its last byte came.
    const microseconds started = clock_() - LineTime::ofBytes(reply.bytes().size(), port_->baudRate());
    module.latency = ceil<milliseconds>(std::max(started - answerFrom_, 0us));
    qCDebug(lcSearch, "address %d answers: %s at %d baud, %lld ms late", module.address, qUtf8Printable(module.shownModel()),
            module.baud, qlonglong(module.latency.count()));
    emit moduleFound(module);
}

void SearchRun::closePort()
{
    if (port_->closeIfOpen())
        queryInPort_.reset();
}

void SearchRun::portFailed(const QString &message)
{
    timer_->stop();
    if (const std::optional<quint8> lost = std::exchange(queryInPort_, std::nullopt))
        rewindTo(*lost);
    else if (const std::optional<quint8> from = firstUnsettled())
        rewindTo(*from);
    wait_ = Wait::Nothing;
    recent_.clear();
    if (state_ != State::Idle) {
        // "继续" tries again from where the sweep stands.
        state_ = State::Paused;
        emit paused();
    }
    emit failed(message);
}

void SearchRun::quickReceived()
{
    if (state_ != State::Searching) {
        (void)port_->input(); // nothing is asked: nothing to answer
        return;
    }
    if (port_->rThreshold() == FirstByteThreshold) {
        byteCame();
        return;
    }
    switch (wait_) {
    case Wait::Sent:
    case Wait::FirstByte:
    case Wait::Reply:
        answerCame();
        return;
    default:
        (void)port_->input();
        return;
    }
}

// The next address, or the end of the pass. A query is sent only after the previous one has
// left the port (Wait::Sent, and Wait::Queued for what the port still holds of it).
void SearchRun::askNext()
{
    if (sweep_.passOver()) {
        endPass();
        return;
    }
    if (const qint64 queued = port_->bytesToWrite(); queued > 0) {
        wait(Wait::Queued, std::max<microseconds>(LineTime::ofBytes(queued, port_->baudRate()), 1ms));
        return;
    }
    const quint8 address = sweep_.nextAddress();
    emit asking(address);
    if (!send(queryChoice_(), address))
        return;
    sweep_.advance();
    emit queried(address, ++done_);
    firstByteAt_.reset();
    if (query_ == Query::None)
        startFirstByteWait();
    else
        wait_ = Wait::Sent;
}

// The pass is over once no module asked in it could still start answering within the
// longest allowance.
void SearchRun::endPass()
{
    const milliseconds longest = SearchPace::longestAllowance(port_->baudRate());
    std::optional<microseconds> until;
    for (const Asked &asked : std::as_const(recent_)) {
        if (!asked.answered && asked.allowance < longest)
            until = std::max(until.value_or(0us), asked.answerFrom + longest);
    }
    if (until && *until > clock_()) {
        watchForBytes();
        waitUntil(Wait::PassEnd, *until);
        return;
    }
    wait_ = Wait::Nothing;
    (void)nextPass();
}

void SearchRun::startFirstByteWait()
{
    const milliseconds allowance = std::max(allowance_, grown_.value(asked_));
    if (query_ != Query::None)
        recent_ << Asked{asked_, answerFrom_, allowance};
    watchForBytes();
    waitUntil(Wait::FirstByte, answerFrom_ + allowance);
}

// The first byte since the line was last taken: in a first-byte wait the start of an answer,
// in any other the late answer of an earlier query or another talker's.
void SearchRun::byteCame()
{
    const microseconds now = clock_();
    if (wait_ == Wait::FirstByte) {
        firstByteAt_ = now;
        (void)expectWholeAnswer();
        return;
    }
    if (!askAgainFor(std::nullopt, now)) {
        // Nobody asked in this pass can have sent them: they are let pass unread.
        port_->setInBufferCount(0);
        watchForBytes();
    }
}

// An answer has started: its receive event comes once it is whole. True when it is already.
bool SearchRun::expectWholeAnswer()
{
    port_->setRThreshold(answerBytes_);
    if (!port_->thresholdReached())
        return false;
    answerCame();
    return true;
}

void SearchRun::firstByteOver()
{
    // Bytes whose receive event has not been handled yet started coming just now.
    if (!firstByteAt_ && port_->inBufferCount() > 0)
        firstByteAt_ = clock_();
    if (!firstByteAt_) {
        askNext();
        return;
    }
    if (expectWholeAnswer())
        return;
    // A module has started answering: its whole reply, within the full allowance.
    const milliseconds allowance = std::max({allowance_, grown_.value(asked_), pace_.fullAllowance()});
    waitUntil(Wait::Reply, answerFrom_ + allowance + LineTime::ofBytes(answerBytes_, port_->baudRate()));
}

// A whole answer: the reply of the address asked, or what came of an earlier query's late one.
void SearchRun::answerCame()
{
    timer_->stop();
    const microseconds firstByte = firstByteAt_.value_or(clock_());
    if (queryChoice_() != Query::Modbus) {
        (void)port_->input();
        settle();
        return;
    }
    const std::optional<RegisterReply> reply = link_.takeReply(CommPort::ReceiveEvent);
    if (reply && Identification::answers(reply->bytes(), asked_)) {
        if (!recent_.isEmpty() && recent_.last().address == asked_)
            recent_.last().answered = true;
        list(*reply);
        settle();
        return;
    }
    // A whole reply names the module that sent it; a garbled one may be any asked late enough.
    std::optional<quint8> sender;
    if (reply) {
        if (!Identification::answers(reply->bytes(), reply->address())) {
            settle(); // another kind of frame: no answer to the search
            return;
        }
        sender = reply->address();
    }
    if (!askAgainFor(sender, firstByte))
        settle();
}

// The reply's time is over and no whole answer came: something else was on the line.
void SearchRun::replyOver()
{
    port_->setInBufferCount(0);
    if (!askAgainFor(std::nullopt, firstByteAt_.value_or(clock_())))
        settle();
}

// The line is the next query's once an answer's silence has passed.
void SearchRun::settle()
{
    firstByteAt_.reset();
    watchForBytes();
    wait(Wait::Silence, LineTime::silence(port_->baudRate()));
}

// Bytes whose receive event has not been handled yet, before the next query throws them away.
bool SearchRun::lateBytesWaiting()
{
    return port_->rThreshold() == FirstByteThreshold && port_->inBufferCount() > 0
           && askAgainFor(std::nullopt, clock_());
}

// Bytes started coming at firstByte, later than the allowance of queries of this pass whose
// modules may have sent them (sender's alone when they name it). Each of those addresses gets
// the allowance its module would have needed, and the sweep goes back to the first of them.
// False when no query of the pass can have been answered by them.
bool SearchRun::askAgainFor(std::optional<quint8> sender, microseconds firstByte)
{
    const int baud = port_->baudRate();
    const milliseconds longest = SearchPace::longestAllowance(baud);
    std::optional<quint8> from;
    for (const Asked &asked : std::as_const(recent_)) {
        const microseconds latency = firstByte - asked.answerFrom;
        if (asked.answered || latency <= asked.allowance || latency > longest || (sender && *sender != asked.address))
            continue;
        grown_[asked.address] = std::max(grown_.value(asked.address), SearchPace::allowanceAfter(latency, baud));
        from = std::min(from.value_or(asked.address), asked.address);
    }
    if (!from)
        return false;
    qCDebug(lcSearch, "a late answer at %d baud: asking again from address %d", baud, *from);
    recent_.removeIf([&](const Asked &asked) { return asked.address >= *from; });
    rewindTo(*from);
    allowance_ = std::max(allowance_, pace_.fullAllowance());
    firstByteAt_.reset();
    emit askingAgain(*from);
    // What is still coming of the late answer passes unread before its address is asked.
    port_->setRThreshold(0);
    wait(Wait::Silence, LineTime::ofBytes(answerBytes_, baud) + LineTime::silence(baud));
    return true;
}

void SearchRun::watchForBytes()
{
    port_->setRThreshold(FirstByteThreshold);
}

void SearchRun::rewindTo(quint8 address)
{
    done_ -= qMax(0, sweep_.nextAddress() - address);
    sweep_.resumeAt(address);
}

// The first address whose module may still have been about to answer.
std::optional<quint8> SearchRun::firstUnsettled() const
{
    std::optional<quint8> first;
    if (wait_ == Wait::Sent || wait_ == Wait::FirstByte || wait_ == Wait::Reply)
        first = asked_;
    const microseconds now = clock_();
    const milliseconds longest = SearchPace::longestAllowance(port_->baudRate());
    for (const Asked &asked : recent_) {
        if (!asked.answered && now - asked.answerFrom <= longest)
            first = std::min(first.value_or(asked.address), asked.address);
    }
    return first;
}

void SearchRun::wait(Wait what, microseconds time)
{
    wait_ = what;
    const milliseconds interval = ceil<milliseconds>(std::max(time, 0us));
    waitEnd_ = clock_() + interval;
    timer_->start(interval);
}

void SearchRun::waitUntil(Wait what, microseconds end)
{
    wait(what, end - clock_());
}
