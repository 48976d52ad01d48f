// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the tool against a bare Qt window of the same size: each runs as a process of
// its own, timed from its start to its first window shown (painted and put on the screen),
// several times in turn. Prints the median and the fastest of each and the ratio of the
// medians.
//
// The tool is started as its main() starts it: the CJK font, Qt's Chinese texts, the serial
// ports of this machine and the main window.

#include "app/appfont.h"
#include "lang/language.h"
#include "link/serialportfactory.h"
#include "kit/prompt.h"
#include "search/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString BareMode = QStringLiteral("--bare");
const QString ToolMode = QStringLiteral("--tool");
constexpr int Runs = 10;
constexpr int ProcessTimeoutMs = 60000; // a hung child, not a measure

// Says "shown" once the window's first paint has reached the screen, then ends the program.
class FirstShown : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: the paint and the flush to the screen finish first.
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::printf("shown\n");
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

int showOnce(int argc, char *argv[], bool tool)
{
    QApplication app(argc, argv);
    FirstShown shown;
    std::unique_ptr<QWidget> window;
    const SerialPortFactory ports;
    MessageBoxPrompt prompt;
    if (tool) {
        QApplication::setApplicationName(QStringLiteral("qlix-2800r"));
        useCjkFont(app);
        Language::install(app, Language::Code::Chinese);
        window = std::make_unique<MainWindow>(ports, prompt);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(661, 431);
    }
    window->installEventFilter(&shown);
    window->show();
    return QApplication::exec();
}

// Milliseconds from the start of the process to its "shown"; negative when it never said so.
double timeOnce(const QString &mode)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (!child.canReadLine() && child.waitForReadyRead(ProcessTimeoutMs)) {
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const bool said = child.readLine().trimmed() == "shown";
    child.waitForFinished(ProcessTimeoutMs);
    return said ? ms : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && (argv[1] == BareMode || argv[1] == ToolMode))
        return showOnce(argc, argv, argv[1] == ToolMode);

    QCoreApplication app(argc, argv);
    std::vector<double> bare;
    std::vector<double> tool;
    for (int run = 0; run < Runs; ++run) {
        bare.push_back(timeOnce(BareMode));
        tool.push_back(timeOnce(ToolMode));
        if (bare.back() < 0 || tool.back() < 0) {
            std::fprintf(stderr, "bench-startup: a window was never shown\n");
            return 1;
        }
    }
    const double bareMedian = median(bare);
    const double toolMedian = median(tool);
    std::printf("start to first window shown, %d runs each:\n", Runs);
    std::printf("  bare Qt window 661 x 431: median %.1f ms, fastest %.1f ms\n", bareMedian,
                *std::min_element(bare.begin(), bare.end()));
    std::printf("  qlix-2800r main window:   median %.1f ms, fastest %.1f ms\n", toolMedian,
                *std::min_element(tool.begin(), tool.end()));
    std::printf("  ratio of the medians: %.2f\n", toolMedian / bareMedian);
    return 0;
}
