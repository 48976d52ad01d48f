// SPDX-License-Identifier: GPL-3.0-or-later
// qlix-2800r-scan: the tool's bus search without a window, for scripts and production
// lines. Prints the modules found on standard output, its progress on standard error.

#include "app/cli/namedline.h"
#include "app/scan/progressreport.h"
#include "app/scan/scancommandline.h"
#include "app/scan/scanner.h"
#include "app/scan/scanoutput.h"
#include "line/linefile.h"
#include "link/commport.h"
#include "link/typedtext.h"

#include "qlixversion.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <unistd.h>

namespace {

// The exit statuses a script tests. Failed covers bad options, a port that failed and a line file
// that could not be saved; help and version output end with 0 as well.
constexpr int Found = 0;
constexpr int NoneFound = 1;
constexpr int Failed = 2;

// Flushed on every call, so that results on standard output and messages on standard error keep
// their order when both go to one terminal or file.
void print(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Hands back the status, so that a caller can report and set its exit status in one step.
int fail(const QString &message)
{
    print(stderr, QStringLiteral("qlix-2800r-scan: %1\n").arg(message).toUtf8());
    return Failed;
}

// The modules found kept as a line file; false when it could not be saved, which is said.
bool saveLine(const ScanOptions &options, const QList<FoundModule> &found)
{
    // Modules the line file cannot take are named on standard error; they neither stop the others
    // from being saved nor change the exit status.
    QStringList leftOut;
    const LineDescription line = ScanOutput::line(options.line.text(), found, leftOut);
    if (!leftOut.isEmpty())
        print(stderr, QCoreApplication::translate("Scanner", "未写入线路文件（型号或波特率不是窗口所用的）：%1\n")
                          .arg(leftOut.join(QCoreApplication::translate("Scanner", "、")))
                          .toUtf8());
    if (const std::optional<QString> failure = LineFile::save(options.saveLine, line)) {
        (void)fail(*failure);
        return false;
    }
    print(stderr, QCoreApplication::translate("Scanner", "线路已保存到 %1：%2 个模块\n")
                      .arg(TypedText::path(options.saveLine))
                      .arg(line.modules.size())
                      .toUtf8());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Comes before ScanCommandLine is built, whose constructor translates the option texts there
    // and then.
    CommandLine::speak(app, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qlix-2800r-scan"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(QlixVersion));

    ScanCommandLine commandLine;
    switch (commandLine.parse(QCoreApplication::arguments())) {
    case ScanCommandLine::Outcome::Help:
        print(stdout, commandLine.helpText().toUtf8());
        return 0;
    case ScanCommandLine::Outcome::Version:
        print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()).toUtf8());
        return 0;
    case ScanCommandLine::Outcome::Error:
        return fail(commandLine.error());
    case ScanCommandLine::Outcome::Run:
        break;
    }
    const ScanOptions &options = commandLine.options();

    // Declared before the scanner and so destroyed after it: the scanner owns the port taken from
    // the line and must let go of it first.
    NamedLine line(options.line);
    Scanner scanner(line.takePort(), options.from, options.to, options.rates, options.pace);
    // Unbuffered, so that progress written here and messages print() sends through stderr come out
    // in order. QFile does not close a descriptor it was handed.
    QFile errors;
    (void)errors.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    ProgressReport progress(errors, ::isatty(STDERR_FILENO) == 1, scanner.passes(), scanner.queries(), options.from,
                            options.to);
    QObject::connect(&scanner, &Scanner::passStarted, &app, [&](int pass, int baud) { progress.passStarted(pass, baud); });
    QObject::connect(&scanner, &Scanner::queried, &app, [&](quint8 address, int done) { progress.queried(address, done); });
    QObject::connect(&scanner, &Scanner::moduleFound, &app, [&](const FoundModule &module) { progress.moduleFound(module); });
    QObject::connect(&scanner, &Scanner::askingAgain, &app, [&](quint8 from) {
        progress.askingAgain(from, scanner.pace().firstByte(), scanner.pace().fullAllowance());
    });

    bool searching = false; // once the port is open and the first pass under way
    // Slots run in the order they were connected, so in plain output the line's note follows the
    // progress report's announcement of the first pass.
    QObject::connect(&scanner, &Scanner::passStarted, &app, [&](int pass) {
        searching = true;
        if (pass == 1 && !scanner.lineNote().isEmpty())
            print(stderr, (scanner.lineNote() + QLatin1Char('\n')).toUtf8());
    });

    // Stays Failed unless the search finishes, so an event loop that ends in some other way is not
    // taken for a completed scan.
    int status = Failed;
    // The bar is cleared before the results are printed, and they are printed before the line file
    // is written: with three modules found and a save that fails, the three are still listed and
    // the status is 2.
    QObject::connect(&scanner, &Scanner::finished, &app, [&] {
        progress.finished(int(scanner.found().size()));
        print(stdout, ScanOutput::format(scanner.found(), options.format));
        status = scanner.found().isEmpty() ? NoneFound : Found;
        if (!options.saveLine.isEmpty() && !saveLine(options, scanner.found()))
            status = Failed;
        QCoreApplication::quit();
    });
    // A port that fails before the first pass gives only the message, with no empty table or JSON
    // before it. The line file is not written here, as the search is incomplete.
    QObject::connect(&scanner, &Scanner::failed, &app, [&](const QString &message) {
        progress.interrupted();
        // The modules found before the port failed are printed as a finished scan prints them.
        if (searching)
            print(stdout, ScanOutput::format(scanner.found(), options.format));
        status = fail(message);
        QCoreApplication::quit();
    });
    // Started from the event loop, so that a port failing at once can end it.
    QMetaObject::invokeMethod(&scanner, &Scanner::start, Qt::QueuedConnection);
    // The result of exec() is ignored; the handlers above leave the outcome in status.
    QCoreApplication::exec();
    return status;
}
