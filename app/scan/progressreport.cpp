// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scan/progressreport.h"

#include "search/identification.h"

#include <QIODevice>

namespace {

constexpr int BarWidth = 30;
// Carriage return, then the terminal sequence that erases to the end of the line, so a shorter
// text leaves nothing of a longer one behind.
const QString ClearLine = QStringLiteral("\r\x1b[K");

} // namespace

// The number of queries is kept at 1 or more because queried() divides by it.
ProgressReport::ProgressReport(QIODevice &out, bool terminal, int passes, int queries, quint8 from, quint8 to)
    : out_(out)
    , terminal_(terminal)
    , passes_(passes)
    , queries_(qMax(1, queries))
    , from_(from)
    , to_(to)
{
}

void ProgressReport::passStarted(int pass, int baud)
{
    pass_ = pass;
    baud_ = baud;
    if (!terminal_)
        write(tr("第 %1/%2 遍：%3 波特，地址 %4 … %5\n").arg(pass).arg(passes_).arg(baud).arg(from_).arg(to_));
}

void ProgressReport::queried(quint8 address, int done)
{
    if (!terminal_)
        return;
    // Integer division rounds down: 60 of 254 queries give 60 * 30 / 254 = 7 marks, 23 dots and
    // 23%.
    const int filled = done * BarWidth / queries_;
    write(ClearLine
          + tr("第 %1/%2 遍  %3 波特  地址 %4  [%5%6] %7%")
                .arg(pass_)
                .arg(passes_)
                .arg(baud_, 6)
                .arg(address, 3)
                .arg(QString(filled, QLatin1Char('#')), QString(BarWidth - filled, QLatin1Char('.')))
                .arg(done * 100 / queries_, 3));
    barShown_ = true;
}

void ProgressReport::moduleFound(const FoundModule &module)
{
    clearBar();
    write(tr("找到 %1，地址 %2，%3 波特\n").arg(module.shownModel()).arg(module.address).arg(module.baud));
}

// The bar goes first so that the message gets a line of its own; the next query draws the bar
// again below it.
void ProgressReport::askingAgain(quint8 from, std::chrono::milliseconds firstByte, std::chrono::milliseconds allowance)
{
    clearBar();
    write(tr("%1 波特：有模块晚于 %2 ms 才开始应答，从地址 %3 起重新查询，每个地址至少等待 %4 ms\n")
              .arg(baud_)
              .arg(firstByte.count())
              .arg(from)
              .arg(allowance.count()));
}

void ProgressReport::finished(int found)
{
    clearBar();
    write(found > 0 ? tr("搜索结束：找到 %1 个模块\n").arg(found) : tr("未搜索到设备！\n"));
}

void ProgressReport::interrupted()
{
    clearBar();
}

// Writes nothing unless a bar is showing. Off a terminal queried() never shows one, so a log file
// gets no escape sequences.
void ProgressReport::clearBar()
{
    if (barShown_)
        write(ClearLine);
    barShown_ = false;
}

void ProgressReport::write(const QString &text)
{
    out_.write(text.toUtf8());
}
