// SPDX-License-Identifier: GPL-3.0-or-later
#include "line/linerecorder.h"

#include "link/csvtext.h"
#include "readings/readingrecorder.h"

// Gathers the CSV lines of a line's replies in memory and hands them to the recording as one text.
// A start call opens the target, add() turns a reply into lines, flush() writes what has gathered
// and stop() ends it. Lines not flushed are dropped by a stop or a new start. The cells rowsOf()
// joins must keep the column order of header().
LineRecorder::LineRecorder()
    : file_(header())
{
}

LineRecorder::~LineRecorder() = default;

QStringList LineRecorder::header()
{
    return {tr("时间"), tr("日期时间"), tr("模块"), tr("型号"), tr("地址"), tr("波特率"),
            tr("通道"), tr("显示"), tr("数值"), tr("单位"), tr("原始值")};
}

QList<QStringList> LineRecorder::rowsOf(const QDateTime &at, const LineModule &module, const ChannelReadings &readings)
{
    const QStringList time = ReadingRecorder::timeCells(at);
    const QStringList which{CsvText::cell(module.shownName()), module.model, QString::number(module.address),
                            QString::number(module.baud)};
    const QStringList channels = module.shownChannelNames();
    QList<QStringList> rows;
    // One row per reading, all sharing the time and module cells; a reading beyond the channel
    // names gets an empty name.
    for (int n = 0; n < readings.size(); ++n)
        rows << (time + which + QStringList{CsvText::cell(channels.value(n))} + ReadingRecorder::readingCells(readings.at(n)));
    return rows;
}

LineRecorder::Existing LineRecorder::existing(const QString &path) const
{
    return file_.existing(path);
}

std::optional<QString> LineRecorder::startFile(const QString &path)
{
    // Lines kept for an earlier target must not land in this one; they are gone even if the start
    // fails.
    kept_.clear();
    return file_.startFile(path);
}

std::optional<QString> LineRecorder::appendToFile(const QString &path)
{
    kept_.clear();
    return file_.appendToFile(path);
}

std::optional<QString> LineRecorder::startStandardOutput()
{
    kept_.clear();
    return file_.startStandardOutput();
}

void LineRecorder::add(const QDateTime &at, const LineModule &module, const ChannelReadings &readings)
{
    if (!recording())
        return;
    for (const QStringList &row : rowsOf(at, module, readings))
        kept_ << CsvText::row(row);
}

std::optional<QString> LineRecorder::flush()
{
    if (kept_.isEmpty())
        return std::nullopt;
    const QString lines = kept_.join(QString());
    const int count = int(kept_.size());
    // Emptied before the write, so lines of a failed write are not offered again; text and count
    // are taken first.
    kept_.clear();
    return file_.write(lines, count);
}

void LineRecorder::stop()
{
    kept_.clear();
    file_.stop();
}
