// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchrun.h"

#include "facts/modulefacts.h"
#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/linetime.h"
#include "link/logging.h"

#include <QTimer>

using namespace std::chrono;

namespace {

constexpr int QueryBytes = LineTime::FrameBytes;
constexpr int AnswerBytes = Frames::registerReplyLength(ModuleFacts::EveryModel::Identification.count);

} // namespace

SearchRun::SearchRun(std::unique_ptr<CommPort> port, SearchSweep sweep, QObject *parent)
    : QObject(parent)
    , port_(std::move(port))
    , link_(*port_)
    , sweep_(sweep)
    , queryChoice_([] { return Query::Modbus; })
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setTimerType(pace_.timerType());
    connect(timer_, &QTimer::timeout, this, &SearchRun::tick);
    connect(port_.get(), &CommPort::onComm, this, &SearchRun::received);
    connect(port_.get(), &CommPort::portFailed, this, &SearchRun::portFailed);
    connect(port_.get(), &CommPort::outputWritten, this, [this] {
        queryInPort_.reset();
        if (wait_ == Wait::Sent)
            startFirstByteWait();
    });
}

SearchRun::~SearchRun() = default;

void SearchRun::setPace(SearchPace pace)
{
    pace_ = pace;
    timer_->setTimerType(pace_.timerType());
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
    emit passStarted(pass_, port_->baudRate());
    runPass(true);
}

void SearchRun::runPass(bool newPass)
{
    const int baud = port_->baudRate();
    state_ = State::Searching;
    // At a ticked pace the timer's period follows the rate the port runs at.
    if (pace_.ticked()) {
        timer_->setSingleShot(false);
        timer_->start(pace_.at(baud));
        qCDebug(lcSearch, "searching at %d baud from address %d, a query every %d ms", baud, sweep_.SweepAddress(),
                timer_->interval());
        return;
    }
    if (newPass)
        allowance_ = pace_.firstByte();
    qCDebug(lcSearch, "searching at %d baud from address %d, %lld ms for a first byte", baud, sweep_.SweepAddress(),
            qlonglong(allowance_.count()));
    timer_->setSingleShot(true);
    wait(Wait::Nothing, 0us);
}

void SearchRun::pause()
{
    state_ = State::Paused;
    qCDebug(lcSearch, "search paused before address %d", sweep_.SweepAddress());
    timer_->stop();
    // A wait cut short is asked again on continuing.
    if (const std::optional<quint8> from = firstUnsettled())
        rewindTo(*from);
    wait_ = Wait::Nothing;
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
    passedOver_.clear();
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
        askNext();
        break;
    case Wait::Sent:
        break; // outputWritten() starts the next wait
    case Wait::FirstByte:
        firstByteOver();
        break;
    case Wait::Reply:
        // The reply's time is over and no whole answer came: something else was on the line.
        if (!passedOver_.isEmpty())
            askAgain();
        else
            settle();
        break;
    case Wait::PassEnd:
        if (port_->inBufferCount() > 0) {
            askAgain();
            break;
        }
        passedOver_.clear();
        wait_ = Wait::Nothing;
        (void)nextPass();
        break;
    }
}

void SearchRun::tickAtPeriod()
{
    // A stalled line: no query is queued behind one that has not left.
    if (port_->bytesToWrite() > 0)
        return;
    // A pass ends on the tick after the one that queried its last address, so that the
    // last reply is not thrown away by the rate change.
    if (sweep_.passOver() && !nextPass())
        return;

    const quint8 address = sweep_.SweepAddress();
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
    const std::optional<int> baud = sweep_.nextPassRate(chosenRateCode_);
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

bool SearchRun::send(Query query, quint8 address)
{
    switch (query) {
    case Query::Modbus:
        return link_.SendRequest(Identification::query(address));
    case Query::Ztor:
        if (!port_->output(Frames::Ztor::query(address)))
            return false;
        port_->setInBufferCount(0);
        port_->setRThreshold(Frames::Ztor::ReplyLength);
        return true;
    case Query::None:
        break;
    }
    return true;
}

void SearchRun::received(int commEvent)
{
    if (commEvent != CommPort::ReceiveEvent)
        return;
    if (!pace_.ticked() && state_ == State::Searching) {
        switch (wait_) {
        case Wait::Sent:
        case Wait::FirstByte:
        case Wait::Reply:
            answerCame();
            return;
        case Wait::PassEnd:
            askAgain();
            return;
        case Wait::Nothing:
        case Wait::Silence:
            break;
        }
    }
    listIfValid(commEvent);
}

void SearchRun::listIfValid(int commEvent)
{
    if (queryChoice_() != Query::Modbus) {
        (void)port_->input(); // the other protocol's answers are read and dropped
        return;
    }
    if (const std::optional<RegisterReply> reply = link_.CheckReply(commEvent))
        list(*reply);
}

void SearchRun::list(const RegisterReply &reply)
{
    const FoundModule module = Identification::decode(reply, port_->baudRate());
    qCDebug(lcSearch, "address %d answers: %s at %s baud", module.address, qUtf8Printable(module.model),
            qUtf8Printable(module.rate));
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
    if (state_ != State::Idle) {
        // "继续" tries again from where the sweep stands.
        state_ = State::Paused;
        emit paused();
    }
    emit failed(message);
}

// The next address, or the end of the pass once its last address may no longer answer.
// A query is sent only after the previous one has left the port (Wait::Sent).
void SearchRun::askNext()
{
    if (sweep_.passOver()) {
        if (!passedOver_.isEmpty()) {
            wait(Wait::PassEnd, lateWindow() - firstByteWait());
            return;
        }
        wait_ = Wait::Nothing;
        (void)nextPass();
        return;
    }
    const quint8 address = sweep_.SweepAddress();
    emit asking(address);
    const Query query = queryChoice_();
    if (!send(query, address))
        return;
    sweep_.advance();
    emit queried(address, ++done_);
    asked_ = address;
    queryBytes_ = query == Query::Ztor ? Frames::Ztor::QueryLength : QueryBytes;
    answerBytes_ = query == Query::Ztor ? Frames::Ztor::ReplyLength : AnswerBytes;
    if (query == Query::None)
        startFirstByteWait();
    else
        wait_ = Wait::Sent;
}

void SearchRun::startFirstByteWait()
{
    wait(Wait::FirstByte, firstByteWait());
}

void SearchRun::firstByteOver()
{
    if (port_->inBufferCount() > 0) {
        // A module has started answering: its whole reply, within the full allowance.
        const microseconds rest = LineTime::ofBytes(answerBytes_, port_->baudRate()) + pace_.fullAllowance() - allowance_;
        wait(Wait::Reply, rest);
        return;
    }
    if (allowance_ < pace_.fullAllowance())
        rememberPassedOver(asked_);
    askNext();
}

// A whole answer to the address asked, or bytes of an earlier address's late one.
void SearchRun::answerCame()
{
    timer_->stop();
    if (queryChoice_() != Query::Modbus) {
        (void)port_->input();
        settle();
        return;
    }
    const std::optional<RegisterReply> reply = link_.CheckReply(CommPort::ReceiveEvent);
    if (!passedOver_.isEmpty() && (!reply || reply->address() != asked_)) {
        askAgain();
        return;
    }
    if (reply)
        list(*reply);
    settle();
}

// The line is the next query's once an answer's silence has passed.
void SearchRun::settle()
{
    passedOver_.clear();
    wait(Wait::Silence, LineTime::silence(port_->baudRate()));
}

void SearchRun::askAgain()
{
    const quint8 from = passedOver_.first();
    qCDebug(lcSearch, "a late answer at %d baud: asking again from address %d", port_->baudRate(), from);
    passedOver_.clear();
    rewindTo(from);
    allowance_ = pace_.fullAllowance();
    emit askingAgain(from);
    // What is still coming of the late answer must be over before its address is asked.
    const int baud = port_->baudRate();
    wait(Wait::Silence, LineTime::ofBytes(answerBytes_, baud) + LineTime::silence(baud));
}

void SearchRun::rememberPassedOver(quint8 address)
{
    passedOver_ << address;
    // The earliest of n addresses was asked n waits before the next query at least; once
    // that is longer than its module may take, it can no longer answer.
    while (passedOver_.size() * firstByteWait() >= lateWindow())
        passedOver_.removeFirst();
}

void SearchRun::rewindTo(quint8 address)
{
    done_ -= qMax(0, sweep_.SweepAddress() - address);
    sweep_.resumeAt(address);
}

std::optional<quint8> SearchRun::firstUnsettled() const
{
    if (!passedOver_.isEmpty())
        return passedOver_.first();
    switch (wait_) {
    case Wait::Sent:
    case Wait::FirstByte:
    case Wait::Reply:
        return asked_;
    default:
        return std::nullopt;
    }
}

void SearchRun::wait(Wait what, microseconds time)
{
    wait_ = what;
    timer_->start(ceil<milliseconds>(time));
}

microseconds SearchRun::firstByteWait() const
{
    const int baud = port_->baudRate();
    return LineTime::ofBytes(queryBytes_, baud) + LineTime::silence(baud) + allowance_;
}

// From a query leaving the port to the first byte of a module that takes the full allowance.
microseconds SearchRun::lateWindow() const
{
    const int baud = port_->baudRate();
    return LineTime::ofBytes(queryBytes_ + 1, baud) + LineTime::silence(baud) + pace_.fullAllowance();
}
