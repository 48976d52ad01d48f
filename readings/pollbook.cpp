// SPDX-License-Identifier: GPL-3.0-or-later
#include "readings/pollbook.h"

#include <QStringList>

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr int StalePeriods = 3;
constexpr milliseconds StaleAtLeast{1000};

QString secondsText(qint64 ms)
{
    // One decimal, so 1234 ms reads "1.2".
    return QString::number(double(ms) / 1000, 'f', 1);
}

} // namespace

// Replies that came but could not be used; silence is left out because noReply is shown apart. Two
// CRC errors, one foreign reply and three exceptions make 6.
int PollBook::Counts::refused() const
{
    int total = crcWrong + wrongLength + foreign;
    for (int n : exceptions)
        total += n;
    return total;
}

void PollBook::start(const QDateTime &at, milliseconds period)
{
    state_ = State::Running;
    counts_ = {};
    started_ = at;
    // Without this a new run would measure its silence from the previous run's last reply and
    // could be stale at once.
    lastValid_.reset();
    period_ = period;
}

void PollBook::stop()
{
    // Stopping before any start leaves Idle, so the line still says that nothing was read.
    if (state_ == State::Running)
        state_ = State::Stopped;
}

void PollBook::polled()
{
    // Counted apart from the outcome, which settled() adds later. Neither checks the state, so a
    // reply settled after stop() still counts.
    ++counts_.polls;
}

void PollBook::settled(const ReplyVerdict &verdict, const QDateTime &at)
{
    using enum ReplyVerdict::Kind;
    switch (verdict.kind) {
    case Valid:
        ++counts_.valid;
        lastValid_ = at;
        break;
    case NoReply:
        ++counts_.noReply;
        break;
    case CrcWrong:
        ++counts_.crcWrong;
        break;
    case WrongLength:
        ++counts_.wrongLength;
        break;
    case Exception:
        // The map creates a code's entry at zero on first use, so the details list only codes that
        // occurred.
        ++counts_.exceptions[verdict.exceptionCode];
        break;
    case Foreign:
        ++counts_.foreign;
        break;
    }
}

bool PollBook::stale(const QDateTime &now) const
{
    if (state_ != State::Running)
        return false;
    // A 200 ms period would give 600 ms and is raised to 1000; a 500 ms period gives 1500.
    const milliseconds limit = std::max(StalePeriods * period_, StaleAtLeast);
    // Until the first valid reply the silence runs from the start of reading. Reaching the limit
    // exactly is already stale.
    return milliseconds(lastValid_.value_or(started_).msecsTo(now)) >= limit;
}

PollBook::Status PollBook::status(const QDateTime &now) const
{
    Status status;
    // Every count, the stale text hiding those of the line.
    QStringList counts{tr("轮询 %1").arg(counts_.polls),         tr("应答 %1").arg(counts_.valid),
                       tr("无应答 %1").arg(counts_.noReply),      tr("CRC 错误 %1").arg(counts_.crcWrong),
                       tr("长度错误 %1").arg(counts_.wrongLength), tr("地址或功能码不符 %1").arg(counts_.foreign)};
    // Codes come in ascending order as two hexadecimal digits: code 2 seen three times gives "异常
    // 02 共 3 次".
    for (auto e = counts_.exceptions.cbegin(); e != counts_.exceptions.cend(); ++e)
        counts << tr("异常 %1 共 %2 次").arg(e.key(), 2, 16, QLatin1Char('0')).arg(e.value());
    status.details = counts.join(QStringLiteral(" · "));
    status.stale = stale(now);
    // Only a running book can be stale, so this early return never hides the idle or stopped text.
    if (status.stale) {
        const qint64 silentMs = lastValid_.value_or(started_).msecsTo(now);
        status.text = lastValid_ ? tr("无应答 %1 秒，读数为 %2 的值")
                                       .arg(secondsText(silentMs), lastValid_->toString(QStringLiteral("HH:mm:ss")))
                                 : tr("无应答 %1 秒，尚无读数").arg(secondsText(silentMs));
        return status;
    }
    switch (state_) {
    case State::Idle:
        status.text = tr("尚未读取");
        break;
    case State::Stopped:
        status.text = tr("已停止 · ") + countsText();
        break;
    case State::Running:
        status.text = countsText();
        // Before the first valid reply there is no age to show, and the counts stand alone.
        if (lastValid_)
            status.text += tr(" · %1 秒前").arg(secondsText(lastValid_->msecsTo(now)));
        break;
    }
    return status;
}

QString PollBook::countsText() const
{
    return tr("应答 %1 · 无应答 %2 · 错误 %3").arg(counts_.valid).arg(counts_.noReply).arg(counts_.refused());
}
