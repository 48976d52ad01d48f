// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/log/linelogger.h"

#include "line/portreopener.h"
#include "app/log/readinglogger.h"
#include "line/linecycle.h"
#include "line/linerecorder.h"
#include "readings/modelreadings.h"

#include <algorithm>

// Logs what the modules on one line answer. LineCycle polls them, settle() enters each poll's
// outcome in the module's PollBook and passes its readings to the recorder, and cycleDone()
// flushes the recorder after each round. PortReopener reports a lost port and lets the cycle
// resume when it is back. The books and the flags for missed settings are indexed like the cycle's
// modules, so that order must not change. The port and the recorder are held by reference and must
// outlive the logger.
LineLogger::LineLogger(CommPort &port, const QList<LineModule> &modules, std::chrono::milliseconds period,
                       LineRecorder &recorder, Clock clock, QObject *parent)
    : QObject(parent)
    , recorder_(recorder)
    , clock_(clock)
    , cycle_(new LineCycle(port, modules, this))
    , reopener_(new PortReopener(port, this))
    , period_(std::max(period, cycle_->shortestPeriod()))
    , books_(modules.size())
    , settingsMissReported_(modules.size(), false)
{
    (void)cycle_->setPeriod(period);
    connect(cycle_, &LineCycle::answered, this, &LineLogger::settle);
    connect(cycle_, &LineCycle::cycleDone, this, &LineLogger::cycleDone);
    connect(cycle_, &LineCycle::settingsRead, this, [this](int index, const QStringList &settings) {
        emit notice(named(index, ReadingLogger::settingsText(*cycle_->modules().at(index).readings(), settings)));
    });
    connect(cycle_, &LineCycle::unreachable, this, [this](const QList<int> &indexes, const QString &refusal) {
        QStringList names;
        for (const int index : indexes)
            names << cycle_->modules().at(index).shownName();
        emit notice(tr("无法访问 %1（%2）").arg(names.join(tr("、", "between the items of a list")), refusal));
    });
    connect(reopener_, &PortReopener::lost, this, [this](const QString &message) {
        // The close at the end may find the adapter gone: nothing is retried then.
        if (running_)
            emit notice(message);
    });
    // A network line is back once a request has reached its server: the cycle sends it.
    connect(reopener_, &PortReopener::reopened, this, [this] {
        if (running_)
            cycle_->resume();
    });
    connect(reopener_, &PortReopener::back, this, &LineLogger::notice);
}

LineLogger::~LineLogger() = default;

QString LineLogger::named(int index, const QString &text) const
{
    return tr("%1：%2").arg(cycle_->modules().at(index).shownName(), text);
}

void LineLogger::start()
{
    QStringList skipped;
    for (const LineModule &module : cycle_->modules()) {
        // A skipped module keeps its place in the list, so indexes still match; its book is never
        // started, and summary() leaves it out.
        if (!module.polled())
            skipped << module.shownName();
    }
    if (!skipped.isEmpty())
        emit notice(tr("跳过输出模块（它们没有可记录的输入）：%1").arg(skipped.join(tr("、", "between the items of a list"))));
    // Set before the port is opened, so that a loss reported during open() is already passed on as
    // a notice.
    running_ = true;
    // One time is taken for all books, so that they start at the same moment.
    const QDateTime now = clock_();
    for (int index = 0; index < books_.size(); ++index) {
        if (cycle_->modules().at(index).polled())
            books_[index].start(now, period_);
    }
    reopener_->open();
    cycle_->start();
}

void LineLogger::stop()
{
    // Cleared first, so that a port signal arriving while the cycle stops neither shows a notice
    // of loss nor resumes the cycle.
    running_ = false;
    cycle_->stop();
    for (PollBook &book : books_)
        book.stop();
}

void LineLogger::settle(int index, const PollRun::Answer &answer)
{
    const LineModule &module = cycle_->modules().at(index);
    if (answer.purpose == PollRun::Purpose::SettingsRead) {
        // exchange() sets the flag and returns its old value, so the first miss of a module is
        // reported and later ones are silent. A valid answer leaves the flag alone, as && stops
        // before it.
        if (!answer.verdict.valid() && !std::exchange(settingsMissReported_[index], true))
            emit notice(named(index, ReadingLogger::settingsMissed(*module.readings())));
        return;
    }
    // The book and the recorded row share this one time. An answer without readings still counts
    // in the book but adds no row.
    const QDateTime at = clock_();
    books_[index].polled();
    books_[index].settled(answer.verdict, at);
    if (answer.readings)
        recorder_.add(at, module, *answer.readings);
}

void LineLogger::cycleDone()
{
    if (const std::optional<QString> failure = recorder_.flush()) {
        // Stops before the signal goes out, so a receiver finds the logger already at rest.
        stop();
        emit recordingFailed(*failure);
    }
}

int LineLogger::validReplies() const
{
    int valid = 0;
    for (const PollBook &book : books_)
        valid += book.counts().valid;
    return valid;
}

QStringList LineLogger::summary() const
{
    QStringList lines;
    const QDateTime now = clock_();
    for (int index = 0; index < books_.size(); ++index) {
        if (cycle_->modules().at(index).polled())
            lines << named(index, books_.at(index).status(now).details);
    }
    lines << ReadingLogger::recordedText(recorder_.rows(), reopener_->failures());
    return lines;
}
