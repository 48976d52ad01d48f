// SPDX-License-Identifier: GPL-3.0-or-later
// A long run through real serial ports: a 2412 panel polling its module through the
// simulator server on a pseudo-terminal, and a 2117 panel polling an address where no
// module answers, on a second server. Every sample prints the process's resident memory,
// its peak, its open descriptors, and per panel the polls sent, the replies taken and the
// port failures; the last line gives the growth per hour. Asserts nothing.

#include "app/appfont.h"
#include "bench/benchsupport.h"
#include "bench/countingports.h"
#include "bench/simserver.h"
#include "facts/modulefacts.h"
#include "link/serialportfactory.h"
#include "panels/frame/moduleselection.h"
#include "panels/frame/panelbase.h"
#include "panels/frame/panelcontext.h"
#include "search/paneltable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace std::chrono_literals;

namespace {

// A panel on port 1 of its own serial factory, counting what its port does.
class SoakedPanel
{
public:
    SoakedPanel(int model, const QString &device, quint8 address)
        : ports_(PortMap::ExplicitDevices{{1, device}})
        , selection_{1, address, 115200}
        , prompt_(false)
        , counting_(ports_, counts)
    {
        panel_.reset(PanelTable::create(model,
                                        PanelContext{selection_, counting_, prompt_, nullptr}));
        panel_->open();
        panel_->findChild<QPushButton *>(panel_->model().readingToggle)->click();
    }

    Bench::PortCounts counts;

private:
    SerialPortFactory ports_;
    ModuleSelection selection_;
    Bench::ConsolePrompt prompt_;
    Bench::CountingPorts counting_;
    std::unique_ptr<PanelBase> panel_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const std::chrono::seconds duration(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 600);
    const std::chrono::seconds every = std::clamp<std::chrono::seconds>(duration / 5, 1s, 30s);

    const Bench::SimServer answering({QStringLiteral("2412:1:115200")});
    const Bench::SimServer silent({QStringLiteral("2117:1:115200")});
    if (answering.device().isEmpty() || silent.device().isEmpty()) {
        std::fprintf(stderr, "the simulator server did not start\n");
        return 1;
    }
    SoakedPanel polled(2412, answering.device(), 1);
    SoakedPanel unanswered(2117, silent.device(), 5);

    std::printf("%8s %10s %10s %6s %22s %22s\n", "s", "RSS KiB", "peak KiB", "fds", "2412: polls/replies/fail",
                "silent: polls/replies/fail");
    QElapsedTimer clock;
    clock.start();
    const auto sample = [&] {
        std::printf("%8.0f %10ld %10ld %6lld %10d/%6d/%4d %10d/%6d/%4d\n", double(clock.elapsed()) / 1000,
                    Bench::residentKiB(), Bench::peakResidentKiB(), qint64(Bench::openDescriptors()), polled.counts.polls,
                    polled.counts.replies, polled.counts.failures, unanswered.counts.polls, unanswered.counts.replies,
                    unanswered.counts.failures);
        std::fflush(stdout);
    };
    sample();
    // Growth counts from the end of the first interval, once the panels are warm.
    long firstResident = 0;
    qsizetype firstDescriptors = 0;
    qint64 firstAt = 0;
    for (auto left = duration; left > 0s; left -= every) {
        Bench::runFor(std::min(every, left));
        sample();
        if (firstAt == 0) {
            firstResident = Bench::residentKiB();
            firstDescriptors = Bench::openDescriptors();
            firstAt = clock.elapsed();
        }
    }
    const double hours = double(std::max<qint64>(1, clock.elapsed() - firstAt)) / 3.6e6;
    std::printf("growth per hour after the first %lld s: %.0f KiB resident, %.1f descriptors\n",
                qint64(every.count()), double(Bench::residentKiB() - firstResident) / hours,
                double(Bench::openDescriptors() - firstDescriptors) / hours);
    return 0;
}
