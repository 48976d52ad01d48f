// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-log: one module's readings as CSV rows, without a window, for a machine left
// logging for days. Rows go to a file or the standard output, everything else to standard
// error.

#include "app/commandline.h"
#include "app/cli/namedline.h"
#include "app/cli/quitonsignal.h"
#include "app/log/linelogger.h"
#include "app/log/logcommandline.h"
#include "app/log/readinglogger.h"
#include "link/commport.h"
#include "line/linecycle.h"
#include "line/linerecorder.h"
#include "link/typedtext.h"
#include "readings/modelreadings.h"
#include "readings/readingrecorder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// Runs one logging session from the command line to an exit status. The recorder is started first,
// so an output that cannot be opened ends the run before the port is set up. The logger then polls
// from inside the event loop until a row cannot be written, the duration is over or something else
// quits the application. Logger, port and recorder are shut down in that order before the summary
// is printed.
constexpr int Logged = 0;
constexpr int NoValidReply = 1;
constexpr int WriteFailed = 3;

// A timer's interval is an int of milliseconds: a long run is waited for in steps.
constexpr milliseconds LongestStep = 24h;

// Adds the newline itself. The flush sends each line out at once even into a pipe or a file, where
// stdio would otherwise hold it back.
void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Serves both an output that cannot be started and a row that fails later: the result is returned
// by main or kept in its status.
int fail(const QString &message)
{
    print(stderr, QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), message));
    return WriteFailed;
}

// An existing file is never emptied unasked: rows under the same header go on at its end,
// a file of another header is left as it is. Nothing when the recording started, otherwise
// the exit status, the message printed.
template<typename Recorder, typename... At>
std::optional<int> startRecording(Recorder &recorder, const LogOptions &options, const At &...at)
{
    using Existing = CsvRecording::Existing;
    const Existing existing = options.out.isEmpty() || options.overwrite ? Existing::Nothing : recorder.existing(options.out);
    if (existing == Existing::Other)
        return CommandLine::fail(QCoreApplication::translate("Logger", "%1 中已有另一种表头的行：未改动它；"
                                                                       "换一个文件名，或用 --overwrite 替换它")
                                     .arg(TypedText::path(options.out)));
    const std::optional<QString> failure = options.out.isEmpty()              ? recorder.startStandardOutput(at...)
                                           : existing == Existing::SameHeader ? recorder.appendToFile(options.out, at...)
                                                                              : recorder.startFile(options.out, at...);
    if (failure)
        return fail(*failure);
    return std::nullopt;
}

QString destination(const LogOptions &options)
{
    return options.out.isEmpty() ? QCoreApplication::translate("Logger", "标准输出") : TypedText::path(options.out);
}

// Until the time is up, a signal comes or a row cannot be written; then the counts.
template<typename Logger>
int logUntilDone(QCoreApplication &app, Logger &logger, CommPort &port, const LogOptions &options)
{
    QObject::connect(&logger, &Logger::notice, &app, [](const QString &text) { print(stderr, text); });
    int status = Logged;
    QObject::connect(&logger, &Logger::recordingFailed, &app, [&](const QString &message) {
        status = fail(message);
        QCoreApplication::quit();
    });
    QuitOnSignal quitOnSignal;

    QTimer end;
    end.setSingleShot(true);
    if (options.duration) {
        const QDeadlineTimer deadline(*options.duration);
        const auto arm = [&end, deadline] {
            end.start(std::min(ceil<milliseconds>(deadline.remainingTimeAsDuration()), LongestStep));
        };
        QObject::connect(&end, &QTimer::timeout, &app, [arm, deadline] {
            if (deadline.hasExpired())
                QCoreApplication::quit();
            else
                arm();
        });
        arm();
    }

    // Started from the event loop, so that a port failing at once is reported from there.
    QMetaObject::invokeMethod(&logger, &Logger::start, Qt::QueuedConnection);
    QCoreApplication::exec();

    logger.stop();
    (void)port.closeIfOpen();
    for (const QString &text : logger.summary())
        print(stderr, text);
    return status;
}

int logLine(QCoreApplication &app, const LogOptions &options)
{
    LineRecorder recorder;
    if (const std::optional<int> status = startRecording(recorder, options))
        return *status;
    const QList<LineModule> &modules = options.wholeLine->modules;
    const NamedLine line(options.line);
    CommPort &port = line.port();
    // Opened at the first rate polled, rather than changed at once.
    const auto first = std::find_if(modules.cbegin(), modules.cend(), [](const LineModule &m) { return m.polled(); });
    port.setUpLine(first == modules.cend() ? options.baud : first->baud);
    LineLogger logger(port, modules, options.period, recorder);
    const QString pace = options.period == LineCycle::BackToBack
                             ? QCoreApplication::translate("Logger", "尽快轮询")
                             : QCoreApplication::translate("Logger", "每 %1 ms 一个周期").arg(options.period.count());
    print(stderr, QCoreApplication::translate("Logger", "线路 %1：%2 个模块，%3，写到 %4")
                      .arg(TypedText::path(options.lineFile))
                      .arg(modules.size())
                      .arg(pace, destination(options)));
    const int status = logUntilDone(app, logger, port, options);
    recorder.stop();
    if (status != Logged)
        return status;
    return logger.validReplies() > 0 ? Logged : NoValidReply;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine::speak(app, argc, argv);
    CommandLine::nameProgram(QStringLiteral("qlix-2800r-log"));

    LogCommandLine commandLine;
    switch (commandLine.parse(QCoreApplication::arguments())) {
    case LogCommandLine::Outcome::Help:
        std::fputs(qUtf8Printable(commandLine.helpText()), stdout);
        return 0;
    case LogCommandLine::Outcome::Version:
        print(stdout,
              QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
        return 0;
    case LogCommandLine::Outcome::Error:
        return CommandLine::fail(commandLine.error());
    case LogCommandLine::Outcome::Run:
        break;
    }
    const LogOptions &options = commandLine.options();
    // A reader that went away (a pipe into head) is a write that fails, reported as one.
    std::signal(SIGPIPE, SIG_IGN);
    if (options.wholeLine)
        return logLine(app, options);

    const ModelReadings &model = *ModelReadings::of(options.model);
    ReadingRecorder recorder(model.channels);
    const QDateTime started = QDateTime::currentDateTime();
    if (const std::optional<int> status = startRecording(recorder, options, started))
        return *status;

    const NamedLine line(options.line);
    CommPort &port = line.port();
    port.setUpLine(options.baud);
    ReadingLogger logger(port, model, options.address, options.settings(), options.period, recorder);
    logger.setLatency(options.latency);
    print(stderr, QCoreApplication::translate("Logger", "QLIX-%1R，地址 %2，%3 波特，每 %4 ms 轮询一次，写到 %5")
                      .arg(options.model)
                      .arg(options.address)
                      .arg(options.baud)
                      .arg(options.period.count())
                      .arg(destination(options)));
    const int status = logUntilDone(app, logger, port, options);
    recorder.stop();
    if (status != Logged)
        return status;
    return logger.counts().valid > 0 ? Logged : NoValidReply;
}
