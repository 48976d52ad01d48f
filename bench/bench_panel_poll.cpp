// Panels polling simulated modules in real time: the 2117's circles at 115200 and 9600
// baud, the 2412's reading boxes at 115200, 9600 and 1200 (where a poll and its reply
// outlast the timer period): polls sent, replies shown, the time from a reply's last
// byte reaching the port to the repaint, and what it costs.

#include "app/appfont.h"
#include "bench/benchsupport.h"
#include "bench/panelpoll.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useCjkFont(app);
    const auto duration = std::chrono::seconds(argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30);
    const std::pair<int, int> runs[] = {{2117, 115200}, {2117, 9600}, {2412, 115200}, {2412, 9600}, {2412, 1200}};
    for (const auto &[model, baud] : runs)
        Bench::printFigures(model, baud, duration, Bench::pollPanel(model, baud, duration));
    std::printf("peak resident memory: %ld KiB\n", Bench::peakResidentKiB());
    return 0;
}
