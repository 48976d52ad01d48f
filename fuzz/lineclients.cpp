// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's and the register console's halves of the half-duplex line: the poll driver
// under either, on a port whose adapter and time the input drives (LinePort).
// Input layout: the client (byte % 2: the logger, the console), then its header:
//   logger    the model (byte % 8 of the models that are polled), the rate (byte % the
//             model's rates), the address (1 + byte % 254), the 2412's range (byte % its
//             ranges), the latency (4 ms a unit, up to the longest), flags
//   console   the rate (byte % 9 of the nine), the latency, flags
// Flags: 1 the adapter starts stalled, 2 a stalled adapter's close gives up instead of
// draining, 4 the adapter starts out (the port does not open). Then actions, an opcode byte
// each (% the client's count) and the bytes it names; first those of both:
//   answer                 the answer to the last frame handed to the port: a read's reply
//                          (its data bytes follow), a write's echo
//   damaged K N            K % 4: the answer cut to N bytes, its CRC broken, N % 32 + 1
//                          bytes as they come, or that many with a CRC after them
//   exception E            the module refuses the last frame with exception code E
//   line timer             the clock moves on by the driver's LineTimer's interval, and the
//                          timer fires while it runs (a silence nothing waits for ends on
//                          the clock alone); the bound of a port that gives up on its bytes
//                          moves it too, as the serial port takes it, and nothing else does
//   stall / release        the adapter stops sending / sends again
//   turn                   one turn of the event loop: what was posted before it
//   close mode             a stalled adapter's close drains / gives up, the other way
//   watchdog               the port gives up on a stalled adapter that holds bytes, and fails
//   adapter                the adapter is taken out / put back: the port does not open while
//                          it is out
// then the logger's:
//   tick                   its Timer fires (ReadingLogger::tick()), while it runs
//   reopen                 its reopener's ReopenTimer fires, while it runs
// or the console's:
//   loop tick              its LoopTimer fires, while it runs
//   send REQUEST           ConsoleLine::send
//   loop REQUEST           ConsoleLine::startLoop, every round trip of the request
//   stop loop              ConsoleLine::stopLoop
// A REQUEST is the function (byte % 8 of the console's), the slave (0, a broadcast, only for a
// write: a read goes to 1 then), the first item and the count (16 bits each, the count 1 +
// value % the function's most, 1 for a single write), and a write's values: one per item, a
// byte a coil (0 or not), 16 bits a register.
// Once the input is done the adapter sends again and the line's time runs out; then the
// logger stops and its port closes, as at the end of its run; the console's loop stops, and
// the line's time runs out again.
// Oracles of the line, under both: no frame is handed to the port while bytes of another are
// queued in it; none before every frame that left has had its answer's time from its leaving
// (answered early by an answer taken after it left), nor within the silence after an answer
// taken. Of the logger: it sends its poll and its opening read only, and no poll before a
// valid reply to the opening read (2418, 2424) has come; its counts have every poll it sent
// and settle every poll but the last at most once; a row is recorded only for a valid reply
// to a poll that came, one a reply, and as many as the valid replies counted. Of the console:
// nothing goes out that was not asked (a send, a loop's start or tick); every answer is
// the last request's, which left, one per request, its request's frame, valid only for a
// valid reply that came; a broadcast is answered once it has left, with nothing received;
// what was asked last (a send, a loop's start or tick) goes out once the line is free, and
// every send does, unless the port failed since; its port is closed at the end.

#include "fuzz/fuzzapplication.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/lineframes.h"
#include "fuzz/lineport.h"
#include "fuzz/linerules.h"

#include "app/log/readinglogger.h"
#include "console/consoleanswer.h"
#include "console/consolefunction.h"
#include "console/consoleline.h"
#include "console/consolerequest.h"
#include "facts/modulefacts.h"
#include "line/modelpace.h"
#include "line/pollrun.h"
#include "link/baudcodes.h"
#include "readings/modelreadings.h"
#include "readings/pollbook.h"
#include "readings/readingrecorder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

using namespace std::chrono;

namespace {

using namespace LineFrames;
using Time = LinePort::Time;

constexpr int MostActions = 400;
constexpr int DrainRounds = 4 * MostActions;
constexpr milliseconds LatencyUnit{4};

enum Client : quint8 { Logger, Console, ClientCount };

enum Flags : quint8 { StartStalled = 1, StalledCloseGivesUp = 2, StartOut = 4 };

enum LineAction : quint8 { Answer, Damaged, Exception, LineTimer, Stall, Release, Turn, CloseMode, Watchdog, Adapter,
                           LineActions };
enum LoggerAction : quint8 { Tick = LineActions, Reopen, LoggerActions };
enum ConsoleAction : quint8 { LoopTick = LineActions, Send, Loop, StopLoop, ConsoleActions };

milliseconds latencyOf(FuzzInput &input)
{
    return std::min<milliseconds>(input.value<quint8>() * LatencyUnit, LineTime::LongestLatency);
}

// A timer's expiry as the event loop delivers it: a single shot is over before its handler runs.
void fire(QTimer &timer)
{
    if (timer.isSingleShot())
        timer.stop();
    QMetaObject::invokeMethod(&timer, "timeout");
}

// One input: a client of the poll driver, its port and the script that drives them, with the
// oracles of the line; a client adds its own actions and oracles.
class LineSession
{
public:
    virtual ~LineSession() { current = nullptr; }

    void run();
    // A receive handler took an answer from the port.
    void taken() { rules_.taken(*port_, now_); }
    // The line's time as the logger's clock reads it.
    [[nodiscard]] static QDateTime clock();

    static inline LineSession *current = nullptr; // for the traffic tap and the clock, which are global

protected:
    LineSession(FuzzInput &input, quint8 flags);

    // The frame about to be handed to the port, while the frames before it are as they were.
    virtual void handing(const QByteArray &frame) = 0;
    [[nodiscard]] virtual int actions() const = 0;
    virtual void act(quint8 action) = 0;
    // After every action.
    virtual void check() const = 0;
    virtual void finish() = 0;
    [[nodiscard]] virtual QObject &client() const = 0;

    [[nodiscard]] QTimer &timer(const char *name) const { return *client().findChild<QTimer *>(QLatin1String(name)); }
    [[nodiscard]] size_t handed() const { return port_->frames().size(); }
    // The adapter sends again, and every time on the line runs out.
    void settle();

    FuzzInput &input_;
    Time now_{}; // the line's: moved on by the line timer and by a port giving up
    LinePorts ports_;
    LinePort *port_ = nullptr;
    // A valid answer to the last frame handed has waited in the port since: all the port's
    // bytes were one once, which the driver can have taken or found at the end of its time.
    bool validCame_ = false;

private:
    void watch(LinePort &port);
    void actOnLine(quint8 action);
    void deliver(const QByteArray &bytes);
    void fireLineTimer();

    quint8 flags_;
    LineRules rules_;
};

LineSession::LineSession(FuzzInput &input, quint8 flags)
    : input_(input)
    , flags_(flags)
{
    ports_.clock = &now_;
    ports_.made = [this](LinePort &port) { watch(port); };
    current = this;
}

QDateTime LineSession::clock()
{
    static const QDateTime started(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
    return started.addMSecs(duration_cast<milliseconds>(current->now_).count());
}

void LineSession::watch(LinePort &port)
{
    port_ = &port;
    if (flags_ & StartStalled)
        port.stall();
    port.drainsWhenStalled = !(flags_ & StalledCloseGivesUp);
    port.adapterOut = flags_ & StartOut;
    port.handing = [this](const QByteArray &frame) {
        rules_.handing(*port_, now_);
        handing(frame);
        validCame_ = false;
    };
}

void LineSession::run()
{
    for (int i = 0; i < MostActions && !input_.atEnd(); ++i) {
        const quint8 action = input_.value<quint8>() % actions();
        if (action < LineActions)
            actOnLine(action);
        else
            act(action);
        check();
    }
    finish();
    check();
}

void LineSession::actOnLine(quint8 action)
{
    const QByteArray *frame = LineScript::lastFrame(*port_);
    switch (action) {
    case Answer:
        if (frame)
            deliver(answerTo(*frame, input_));
        break;
    case Damaged:
        if (const std::optional<QByteArray> answer = damagedAnswer(frame, input_))
            deliver(*answer);
        break;
    case LineTimer:
        fireLineTimer();
        break;
    case Stall:
        port_->stall();
        break;
    case Release:
        port_->release();
        break;
    case Turn:
        LineScript::turn();
        break;
    case CloseMode:
        port_->drainsWhenStalled = !port_->drainsWhenStalled;
        break;
    case Watchdog:
        port_->watchdog();
        break;
    default:
        port_->adapterOut = !port_->adapterOut;
        break;
    }
}

void LineSession::deliver(const QByteArray &bytes)
{
    port_->deliver(bytes);
    if (const QByteArray *frame = LineScript::lastFrame(*port_); frame && validAnswer(*frame, port_->waitingInput()))
        validCame_ = true;
}

void LineSession::fireLineTimer()
{
    if (QTimer &line = timer("LineTimer"); LineScript::lineTimerDue(line, now_))
        fire(line);
}

void LineSession::settle()
{
    port_->release();
    for (int round = 0, idle = 0; round < DrainRounds && idle < 3; ++round) {
        LineScript::turn();
        if (timer("LineTimer").isActive()) {
            fireLineTimer();
            idle = 0;
        } else {
            ++idle;
        }
    }
}


// The logger of one model, recording to a file of the run's.
struct LoggerSetup {
    const ModelReadings *model;
    int baud;
    quint8 address;
    QStringList settings;
    milliseconds latency;
    quint8 flags;

    static LoggerSetup of(FuzzInput &input)
    {
        const QList<ModelReadings> &models = ModelReadings::all();
        const ModelReadings &model = models.at(input.value<quint8>() % models.size());
        const QStringList &rates = ModelPace::of(model.code).acceptedRates();
        const int baud = rates.at(input.value<quint8>() % rates.size()).toInt();
        const quint8 address = quint8(1 + input.value<quint8>() % 254);
        const QStringList ranges = ModuleFacts::ranges2412();
        const QString range = ranges.at(input.value<quint8>() % ranges.size());
        const QStringList settings = model.code == QLatin1String("2412") ? QStringList{range} : QStringList{};
        const milliseconds latency = latencyOf(input);
        return {&model, baud, address, settings, latency, input.value<quint8>()};
    }
};

class LoggerSession : public LineSession
{
public:
    LoggerSession(FuzzInput &input, const LoggerSetup &setup);

private:
    void handing(const QByteArray &frame) override;
    [[nodiscard]] int actions() const override { return LoggerActions; }
    void act(quint8 action) override;
    void check() const override;
    void finish() override;
    [[nodiscard]] QObject &client() const override { return *logger_; }
    void answered();

    const ModelReadings &model_;
    const QByteArray poll_;
    const QByteArray openingRead_; // none for a model without
    std::unique_ptr<CommPort> ownedPort_;
    ReadingRecorder recorder_;
    std::unique_ptr<ReadingLogger> logger_;

    bool settingsCame_;     // a valid reply to the opening read has come
    int pollsHanded_ = 0;
    int rows_ = 0;          // rows that followed a valid reply
    bool rowGiven_ = false; // to the last frame handed
};

QString recordingPath()
{
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    return dir.filePath(QStringLiteral("readings.csv"));
}

QByteArray frameOf(const EightByteRequest &request)
{
    return withCrc(QByteArray(reinterpret_cast<const char *>(request.header.data()), qsizetype(request.header.size())));
}

LoggerSession::LoggerSession(FuzzInput &input, const LoggerSetup &setup)
    : LineSession(input, setup.flags)
    , model_(*setup.model)
    , poll_(frameOf(model_.poll(setup.address)))
    , openingRead_(model_.openingRead ? frameOf(model_.openingRead(setup.address)) : QByteArray())
    , ownedPort_(ports_.create())
    , recorder_(model_.channels)
    , settingsCame_(!model_.openingRead)
{
    FUZZ_CHECK(!recorder_.startFile(recordingPath(), clock()));
    ownedPort_->setUpLine(setup.baud);
    logger_ = std::make_unique<ReadingLogger>(*ownedPort_, model_, setup.address, setup.settings,
                                              ModelPace::of(model_.code).periodAt(setup.baud), recorder_,
                                              &LineSession::clock);
    logger_->setLatency(setup.latency);
    ports_.keepTimeOf(*logger_);
    // After the logger's own handler: the row of an answer is written by then.
    QObject::connect(logger_->findChild<PollRun *>(), &PollRun::answered, [this] { answered(); });
    logger_->start();
}

void LoggerSession::handing(const QByteArray &frame)
{
    const QByteArray *before = LineScript::lastFrame(*port_);
    if (before && *before == openingRead_ && validCame_)
        settingsCame_ = true;
    FUZZ_CHECK(frame == poll_ || frame == openingRead_);
    if (frame == poll_) {
        FUZZ_CHECK(settingsCame_);
        ++pollsHanded_;
    }
    rowGiven_ = false;
}

void LoggerSession::answered()
{
    if (recorder_.rows() == rows_)
        return;
    FUZZ_CHECK(recorder_.rows() == rows_ + 1);
    FUZZ_CHECK(*LineScript::lastFrame(*port_) == poll_ && validCame_ && !rowGiven_);
    rowGiven_ = true;
    ++rows_;
}

void LoggerSession::act(quint8 action)
{
    switch (action) {
    case Tick:
        if (timer("Timer").isActive())
            logger_->tick();
        break;
    default:
        if (timer("ReopenTimer").isActive())
            fire(timer("ReopenTimer"));
        break;
    }
}

void LoggerSession::check() const
{
    const PollBook::Counts &counts = logger_->counts();
    FUZZ_CHECK(counts.polls == pollsHanded_);
    const int unsettled = counts.polls - (counts.valid + counts.noReply + counts.refused());
    FUZZ_CHECK(unsettled == 0 || unsettled == 1);
    FUZZ_CHECK(recorder_.rows() == rows_ && rows_ == counts.valid);
}

void LoggerSession::finish()
{
    settle();
    logger_->stop();
    (void)port_->closeIfOpen();
}

class ConsoleSession : public LineSession
{
public:
    ConsoleSession(FuzzInput &input, int baud, milliseconds latency, quint8 flags);

private:
    void handing(const QByteArray &frame) override;
    [[nodiscard]] int actions() const override { return ConsoleActions; }
    void act(quint8 action) override;
    void check() const override;
    void finish() override;
    [[nodiscard]] QObject &client() const override { return *line_; }
    void answered(const ConsoleAnswer &answer);
    void refused();
    [[nodiscard]] ConsoleRequest request();

    std::unique_ptr<ConsoleLine> line_;
    int asked_ = 0; // sends, loops started and loop ticks: what may hand a frame
    int sends_ = 0;
    int refusals_ = 0;
    // The frames handed when a send, or a loop's start or tick, was asked last: unless a
    // refusal came since, more have gone by the end.
    std::optional<size_t> sendAsked_;
    std::optional<size_t> loopAsked_;
    std::set<size_t> answered_; // frames by their index
};

ConsoleSession::ConsoleSession(FuzzInput &input, int baud, milliseconds latency, quint8 flags)
    : LineSession(input, flags)
    , line_(std::make_unique<ConsoleLine>(ports_))
{
    line_->setLine(1, baud);
    line_->setLatencyOf([latency](quint8, int) { return latency; });
    ports_.keepTimeOf(*line_);
    QObject::connect(line_.get(), &ConsoleLine::answered, [this](const ConsoleAnswer &answer) { answered(answer); });
    QObject::connect(line_.get(), &ConsoleLine::refused, [this] { refused(); });
}

ConsoleRequest ConsoleSession::request()
{
    const std::span<const ConsoleFunction> functions = ConsoleFunction::all();
    const ConsoleFunction &function = functions[input_.value<quint8>() % functions.size()];
    ConsoleRequest request;
    request.function = function.code;
    request.slave = input_.value<quint8>();
    if (request.slave == 0 && !function.writes)
        request.slave = 1;
    const quint16 first = input_.value<quint16>();
    const quint16 count = input_.value<quint16>();
    request.count = function.single() ? 1 : quint16(1 + count % function.maxCount);
    request.first = quint16(std::min(int(first), 0x10000 - request.count));
    for (int i = 0; function.writes && i < request.count; ++i)
        request.values << (function.bits() ? quint16(input_.value<quint8>() != 0) : input_.value<quint16>());
    return request;
}

void ConsoleSession::handing(const QByteArray &)
{
    FUZZ_CHECK(int(handed()) < asked_);
}

void ConsoleSession::answered(const ConsoleAnswer &answer)
{
    FUZZ_CHECK(handed() > 0);
    const size_t last = handed() - 1;
    const LinePort::Frame &frame = port_->frames().back();
    FUZZ_CHECK(frame.left && answer.sent == frame.bytes);
    FUZZ_CHECK(withCrc(answer.request.frame().bytes()) == answer.sent);
    FUZZ_CHECK(answered_.insert(last).second);
    FUZZ_CHECK(!answer.verdict.valid() || validCame_);
    if (isBroadcast(frame.bytes))
        FUZZ_CHECK(answer.received.isEmpty());
}

void ConsoleSession::refused()
{
    ++refusals_;
    sendAsked_.reset();
    loopAsked_.reset();
}

void ConsoleSession::act(quint8 action)
{
    switch (action) {
    case LoopTick:
        if (timer("LoopTimer").isActive()) {
            ++asked_;
            loopAsked_ = handed();
            fire(timer("LoopTimer"));
        }
        break;
    case Send: {
        const ConsoleRequest asked = request();
        ++asked_;
        ++sends_;
        sendAsked_ = handed();
        line_->send(asked);
        break;
    }
    case Loop: {
        const ConsoleRequest asked = request();
        ++asked_;
        loopAsked_ = handed();
        line_->startLoop(asked, line_->roundTrip(asked));
        break;
    }
    default:
        loopAsked_.reset();
        line_->stopLoop();
        break;
    }
}

void ConsoleSession::check() const
{
    const std::vector<LinePort::Frame> &frames = port_->frames();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (isBroadcast(frames[i].bytes) && frames[i].left)
            FUZZ_CHECK(answered_.contains(i));
    }
}

void ConsoleSession::finish()
{
    settle();
    for (const std::optional<size_t> &asked : {sendAsked_, loopAsked_}) {
        if (asked)
            FUZZ_CHECK(handed() > *asked);
    }
    if (refusals_ == 0)
        FUZZ_CHECK(int(handed()) >= sends_);
    loopAsked_.reset();
    line_->stopLoop();
    settle();
    FUZZ_CHECK(!port_->portOpen());
}

std::unique_ptr<LineSession> sessionOf(FuzzInput &input)
{
    if (input.value<quint8>() % ClientCount == Logger)
        return std::make_unique<LoggerSession>(input, LoggerSetup::of(input));
    const QList<BaudCode::Rate> &rates = BaudCode::rates();
    const int baud = rates.at(input.value<quint8>() % rates.size()).baud;
    const milliseconds latency = latencyOf(input);
    return std::make_unique<ConsoleSession>(input, baud, latency, input.value<quint8>());
}

void startApplication()
{
    static char name[] = "fuzz_lineclients";
    if (!FuzzApplication::start<QCoreApplication>(name))
        return;
    LineRules::whenTaken([](const QByteArray &) {
        if (LineSession::current)
            LineSession::current->taken();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    startApplication();
    FuzzInput input(data, size);
    sessionOf(input)->run();
    QCoreApplication::sendPostedEvents();
    return 0;
}
