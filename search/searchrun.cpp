#include "search/searchrun.h"

#include "link/baudcodes.h"
#include "link/commport.h"
#include "link/logging.h"

#include <QTimer>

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
    connect(port_.get(), &CommPort::outputWritten, this, [this] { queryInPort_.reset(); });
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
    timer_->setInterval(pace_.at(baud));
}

void SearchRun::start(quint8 chosenRateCode)
{
    chosenRateCode_ = chosenRateCode;
    sweep_.start();
    pass_ = 1;
    done_ = 0;
    emit passStarted(pass_, port_->baudRate());
    runPass();
}

// The timer's period follows the rate the port runs at.
void SearchRun::runPass()
{
    const int baud = port_->baudRate();
    timer_->start(pace_.at(baud));
    qCDebug(lcSearch, "searching at %d baud from address %d, a query every %d ms", baud, sweep_.SweepAddress(),
            timer_->interval());
    state_ = State::Searching;
}

void SearchRun::pause()
{
    state_ = State::Paused;
    qCDebug(lcSearch, "search paused before address %d", sweep_.SweepAddress());
    timer_->stop();
    emit paused();
    closePort();
}

void SearchRun::resume()
{
    if (port_->openIfClosed())
        runPass();
}

void SearchRun::stop()
{
    state_ = State::Idle;
    timer_->stop();
}

void SearchRun::tick()
{
    // A stalled line: no query is queued behind one that has not left.
    if (port_->bytesToWrite() > 0)
        return;
    // A pass ends on the tick after the one that queried its last address, so that the
    // last reply is not thrown away by the rate change.
    if (sweep_.passOver()) {
        qCDebug(lcSearch, "pass at %d baud done", port_->baudRate());
        const std::optional<int> baud = sweep_.nextPassRate(chosenRateCode_);
        if (!baud) {
            finish();
            return;
        }
        if (!switchPassRate(*baud))
            return;
    }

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

// False when the port refused the rate; the search is then paused.
bool SearchRun::switchPassRate(int baud)
{
    closePort();
    port_->setSettings(BaudCode::settingsText(QString::number(baud)));
    timer_->stop();
    emit passStarted(++pass_, baud);
    runPass();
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
    if (queryChoice_() != Query::Modbus) {
        (void)port_->input(); // the other protocol's answers are read and dropped
        return;
    }
    if (const std::optional<RegisterReply> reply = link_.CheckReply(commEvent)) {
        const FoundModule module = Identification::decode(*reply, port_->baudRate());
        qCDebug(lcSearch, "address %d answers: %s at %s baud", module.address, qUtf8Printable(module.model),
                qUtf8Printable(module.rate));
        emit moduleFound(module);
    }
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
        sweep_.resumeAt(*lost);
    if (state_ != State::Idle) {
        // "继续" tries again from where the sweep stands.
        state_ = State::Paused;
        emit paused();
    }
    emit failed(message);
}
