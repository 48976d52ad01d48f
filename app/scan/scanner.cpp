#include "app/scan/scanner.h"

#include "link/baudcodes.h"
#include "link/commport.h"

#include <QTimer>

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

Scanner::Scanner(CommPort &port, quint8 from, quint8 to, const QList<int> &rates, ScanWait wait, QObject *parent)
    : QObject(parent)
    , port_(port)
    , link_(port)
    , sweep_(from, to, rates)
    , firstRate_(rates.constFirst())
    , wait_(wait)
    , passes_(countPasses(sweep_, SearchSweep::rateCode(firstRate_)))
    , timer_(new QTimer(this))
{
    timer_->setObjectName(QStringLiteral("Timer"));
    // A coarse timer may fire 5 % early, into a reply that needs the whole of a short wait.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &Scanner::tick);
    connect(&port_, &CommPort::onComm, this, &Scanner::received);
    connect(&port_, &CommPort::portFailed, this, &Scanner::portFailed);
}

void Scanner::start()
{
    sweep_.start();
    pass_ = 0;
    done_ = 0;
    found_.clear();
    port_.setInputMode(1);
    port_.setInBufferSize(CommPort::DefaultBufferSize);
    port_.setOutBufferSize(CommPort::DefaultBufferSize);
    if (beginPass(firstRate_))
        timer_->start();
}

bool Scanner::beginPass(int baud)
{
    port_.closeIfOpen();
    port_.setSettings(BaudCode::settingsText(QString::number(baud)));
    if (!port_.openIfClosed())
        return false;
    timer_->setInterval(wait_.at(baud));
    emit passStarted(++pass_, baud);
    return true;
}

void Scanner::tick()
{
    // A stalled line: no query is queued behind one that has not left.
    if (port_.bytesToWrite() > 0)
        return;
    // As in the window, a pass ends on the tick after the one that queried its last
    // address, so that the last reply is in before the rate changes.
    if (sweep_.passOver()) {
        const std::optional<int> baud = sweep_.nextPassRate(SearchSweep::rateCode(firstRate_));
        if (!baud) {
            finish();
            return;
        }
        if (!beginPass(*baud))
            return;
    }
    const quint8 address = sweep_.SweepAddress();
    if (!link_.SendRequest(Identification::query(address)))
        return;
    sweep_.advance();
    emit queried(address, ++done_);
}

void Scanner::finish()
{
    timer_->stop();
    if (port_.closeIfOpen())
        emit finished();
}

void Scanner::received(int commEvent)
{
    if (const std::optional<RegisterReply> reply = link_.CheckReply(commEvent)) {
        found_ << Identification::decode(*reply, port_.baudRate());
        emit moduleFound(found_.constLast());
    }
}

void Scanner::portFailed(const QString &message)
{
    timer_->stop(); // the port is closed already
    emit failed(message);
}
